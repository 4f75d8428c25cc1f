#include "engine/host/Host.h"

int main(int argc, char** argv) { return engine::HostMain(argc, argv); }
