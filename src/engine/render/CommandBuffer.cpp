/*
 * Each recording method appends one filled-in command and draws nothing, so the order of calls is
 * the order in the list. Textures are known by name alone; the caller has to acquire a temporary
 * before using it and release it afterwards.
 */
#include "engine/render/CommandBuffer.h"

namespace engine {

void CommandBuffer::BeginSample(const std::string& tag) {
  RenderCommand c;
  c.kind = RenderCommand::Kind::BeginSample;
  c.name = tag;
  commands.push_back(std::move(c));
}

void CommandBuffer::EndSample(const std::string& tag) {
  RenderCommand c;
  c.kind = RenderCommand::Kind::EndSample;
  c.name = tag;
  commands.push_back(std::move(c));
}

void CommandBuffer::GetTemporaryRT(const std::string& id, const RenderTextureDescriptor& desc, FilterMode filter) {
  RenderCommand c;
  c.kind = RenderCommand::Kind::GetTemporary;
  c.name = id;
  // The shape is copied into the command, so a caller may go on changing its descriptor, as
  // DualBlurRenderPass::Execute does when it halves the size per level.
  c.width = desc.width;
  c.height = desc.height;
  c.depthBufferBits = desc.depthBufferBits;
  c.filter = filter;
  commands.push_back(std::move(c));
}

void CommandBuffer::CopyTexture(const std::string& source, const std::string& destination) {
  // Material and pass keep their defaults, empty and -1.
  RenderCommand c;
  c.kind = RenderCommand::Kind::Copy;
  c.source = source;
  c.destination = destination;
  commands.push_back(std::move(c));
}

void CommandBuffer::Blit(const std::string& source, const std::string& destination, const std::string& material,
                         int pass) {
  RenderCommand c;
  c.kind = RenderCommand::Kind::Blit;
  c.source = source;
  c.destination = destination;
  c.material = material;
  c.pass = pass;
  commands.push_back(std::move(c));
}

void CommandBuffer::ReleaseTemporaryRT(const std::string& id) {
  RenderCommand c;
  c.kind = RenderCommand::Kind::Release;
  c.name = id;
  commands.push_back(std::move(c));
}

}  // namespace engine
