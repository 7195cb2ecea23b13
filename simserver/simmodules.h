#pragma once

class SimHandlerRegistry;

// Every module of the server adds its handlers here, one registration call per module.
void simRegisterModules(SimHandlerRegistry& registry);
