#pragma once
// The commands a render pass records: temporary textures by name, copies and draws of one
// texture into another with a material's shader pass, releases, and profiling scopes. The
// render context executes a buffer (the window on pixels, headless nothing) and keeps a
// copy of every executed buffer, which is what tests read.
#include <string>
#include <vector>

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1 };

// The shape of a render texture: size in pixels and depth-buffer bits (0: none).
struct RenderTextureDescriptor {
  int width = 0;
  int height = 0;
  int depthBufferBits = 0;
};

struct RenderCommand {
  enum class Kind { BeginSample, EndSample, GetTemporary, Copy, Blit, Release };
  Kind kind = Kind::Blit;
  std::string name;         // scope tag, or the temporary texture
  std::string source;       // Copy, Blit
  std::string destination;  // Copy, Blit
  int width = 0, height = 0, depthBufferBits = 0;  // GetTemporary
  FilterMode filter = FilterMode::Point;           // GetTemporary
  std::string material;                            // Blit: the material's shader
  int pass = -1;                                   // Blit: the shader pass
};

class CommandBuffer {
 public:
  CommandBuffer() = default;
  explicit CommandBuffer(std::string bufferName) : name(std::move(bufferName)) {}

  std::string name;
  std::vector<RenderCommand> commands;

  void BeginSample(const std::string& tag);
  void EndSample(const std::string& tag);
  void GetTemporaryRT(const std::string& id, const RenderTextureDescriptor& desc, FilterMode filter);
  // A plain copy (no material); a destination of another size is scaled.
  void CopyTexture(const std::string& source, const std::string& destination);
  void Blit(const std::string& source, const std::string& destination, const std::string& material, int pass);
  void ReleaseTemporaryRT(const std::string& id);
  void Clear() { commands.clear(); }
};

}  // namespace engine
