#include "channel/ChannelLayer.h"
#include "engine/host/Host.h"

int main(int argc, char** argv) {
  RegisterChannelLayer();
  return engine::HostMain(argc, argv);
}
