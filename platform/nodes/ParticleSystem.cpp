/*
 * Loads the settings of a particle effect and runs only its clock. init() reads the property list
 * and looks for the texture; update() then adds up frame time while the node is on screen, until
 * the duration is reached and the system turns inactive.
 */
#include "platform/nodes/ParticleSystem.h"

#include "platform/base/Log.h"
#include "platform/data/PropertyList.h"
#include "platform/engine/NodeDump.h"
#include "platform/files/FileUtils.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"

namespace platform {

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
  return createWithInit<ParticleSystem>(plistFile);
}

bool ParticleSystem::init(const std::string& plistFile) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  m_file = plistFile;
  if (!FileUtils::getInstance()->isFileExist(plistFile)) {
    if (SpriteFrameCache::getInstance()->isPlaceholderFramesEnabled()) return true;
    log("ParticleSystem: no particle file \"%s\"", plistFile.c_str());
    return false;
  }
  const ValueMap values = getValueMapFromFile(plistFile);
  if (values.empty()) {
    log("ParticleSystem: \"%s\" holds no particle settings", plistFile.c_str());
    return false;
  }
  auto find = [&values](const char* key) -> const Value* {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
  };
  // A key the file lacks leaves its member at the default, so a list without a duration runs for
  // ever.
  if (const Value* v = find("duration")) m_duration = static_cast<float>(v->asDouble());
  if (const Value* v = find("maxParticles")) m_totalParticles = v->asInt();
  if (const Value* v = find("textureFileName")) m_textureFile = v->asString();
  if (!m_textureFile.empty()) {
    // The texture sits beside the particle file; a missing one is normal on a headless host.
    const size_t slash = plistFile.rfind('/');
    // For "fx/fire.plist" the folder is "fx/", slash included; a path without a slash gives an
    // empty folder, and the texture name is then tried as it stands.
    const std::string folder = slash == std::string::npos ? std::string() : plistFile.substr(0, slash + 1);
    TextureCache* cache = TextureCache::getInstance();
    const std::string beside = folder + m_textureFile;
    if (FileUtils::getInstance()->isFileExist(beside)) {
      m_texture.reset(cache->addImage(beside));
    } else if (FileUtils::getInstance()->isFileExist(m_textureFile)) {
      m_texture.reset(cache->addImage(m_textureFile));
    }
  }
  return true;
}

void ParticleSystem::setTexture(Texture2D* texture) {
  m_texture.reset(texture);
  // Passing null drops the texture but keeps the file name, which describe() goes on reporting.
  if (texture != nullptr) m_textureFile = texture->getKey();
}

void ParticleSystem::resetSystem() {
  m_active = true;
  m_elapsed = 0.0f;
}

// The elapsed time is not reset here: a system that leaves and enters again carries on where its
// clock stood.
void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleSystem::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

void ParticleSystem::update(float dt) {
  if (!m_active || m_duration < 0.0f) return;
  m_elapsed += dt;
  // The small slack absorbs rounding in the summed steps: with a duration of 1, an elapsed
  // 0.999995 already counts as finished instead of costing another frame.
  if (m_elapsed + 1e-5f < m_duration) return;
  // Set before the removal, which may release this node, so no member is touched after it.
  m_active = false;
  // Headless there are no live particles to wait for: the system is finished when emission ends.
  if (m_autoRemove) removeFromParent();
}

void ParticleSystem::describe(NodeDescription& out) const {
  out.add("file", m_file);
  if (!m_textureFile.empty()) out.add("texture", m_textureFile);
  out.add("duration", formatDumpNumber(m_duration));
  out.add("active", m_active ? "1" : "0");
}

}  // namespace platform
