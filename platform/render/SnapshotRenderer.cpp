#include "platform/render/SnapshotRenderer.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transition.h"
#include "platform/files/FileUtils.h"
#include "platform/labels/Label.h"
#include "platform/labels/LabelAtlas.h"
#include "platform/labels/TextMetrics.h"
#include "platform/nodes/Clipper.h"
#include "platform/nodes/ClippingNode.h"
#include "platform/nodes/DrawNode.h"
#include "platform/nodes/ProgressTimer.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"

namespace platform {

namespace {

// Covers Latin and CJK alike, so every font name the game uses maps to it.
constexpr const char* kFontFamily = "WenQuanYi Micro Hei";
// A snapshot larger than this per side is refused rather than allocated.
constexpr int kMaxImageSide = 8192;
constexpr double kPi = 3.14159265358979323846;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const {
    if (surface != nullptr) cairo_surface_destroy(surface);
  }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct LayoutDeleter {
  void operator()(PangoLayout* layout) const {
    if (layout != nullptr) g_object_unref(layout);
  }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

struct Rgba {
  double r = 1.0;
  double g = 1.0;
  double b = 1.0;
  double a = 1.0;
};

cairo_matrix_t toCairo(const AffineTransform& t) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
  return m;
}

bool isBoldFontName(const std::string& fontName) {
  std::string lower(fontName);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("bold") != std::string::npos;
}

PangoContext* createTextContext() {
  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  // No hinting and unrounded positions: text measures and draws the same at any scale.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context, FALSE);
  return context;
}

PangoFontDescription* fontDescription(const std::string& fontName, float fontSize) {
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, snapshotFontFamily(fontName).c_str());
  pango_font_description_set_weight(description,
                                    isBoldFontName(fontName) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_absolute_size(description, static_cast<double>(fontSize) * PANGO_SCALE);
  return description;
}

LayoutPtr makeLayout(PangoContext* context, const std::string& text, const std::string& fontName,
                     float fontSize) {
  LayoutPtr layout(pango_layout_new(context));
  PangoFontDescription* description = fontDescription(fontName, fontSize);
  pango_layout_set_font_description(layout.get(), description);
  pango_font_description_free(description);
  pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
  return layout;
}

// Text drawn as pango would lay it out; what does not decode as UTF-8 becomes U+FFFD.
std::string validUtf8(const std::string& text) {
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return text;
  std::string out;
  for (char32_t c : decodeUtf8(text)) out += encodeUtf8(c);
  return out;
}

struct PngReader {
  const std::vector<uint8_t>* bytes;
  size_t at;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
  auto* reader = static_cast<PngReader*>(closure);
  if (reader->bytes->size() - reader->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, reader->bytes->data() + reader->at, length);
  reader->at += length;
  return CAIRO_STATUS_SUCCESS;
}

// Multiplies the colour channels by the tint, then (grey) replaces them by their luminance.
// Premultiplied words stay valid: every channel only shrinks or mixes below the alpha.
void tintSurface(cairo_surface_t* surface, const Rgba& tint, bool gray) {
  if (!gray && tint.r >= 1.0 && tint.g >= 1.0 && tint.b >= 1.0) return;
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const auto tr = static_cast<uint32_t>(std::lround(tint.r * 256.0));
  const auto tg = static_cast<uint32_t>(std::lround(tint.g * 256.0));
  const auto tb = static_cast<uint32_t>(std::lround(tint.b * 256.0));
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const uint32_t word = row[x];
      uint32_t r = (((word >> 16) & 0xff) * tr) >> 8;
      uint32_t g = (((word >> 8) & 0xff) * tg) >> 8;
      uint32_t b = ((word & 0xff) * tb) >> 8;
      if (gray) {
        const uint32_t luminance = (r * 299 + g * 587 + b * 114 + 500) / 1000;
        r = g = b = luminance;
      }
      row[x] = (word & 0xff000000u) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(surface);
}

Rgba desaturated(const Rgba& c) {
  const double luminance = c.r * 0.299 + c.g * 0.587 + c.b * 0.114;
  return Rgba{luminance, luminance, luminance, c.a};
}

// What the label's own metric gives no width: control characters but the tab. A "\r" of a line
// ending would otherwise make pango start a second line inside the first.
std::string withoutControls(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) continue;
    out += c;
  }
  return out;
}

bool near(float a, float b) { return std::fabs(a - b) < 0.5f; }

// A missing picture that stands for a background: straight on a node that fills the screen (a
// scene, or a layer of the screen's size), unturned and unscaled, with its bottom-left corner on
// that node's. The picture is drawn at that node's size, since the screen is built to be covered
// by it; its children stay where the code put them.
const Node* backgroundHolder(const Sprite* sprite, const Size& screen) {
  const Node* parent = sprite->getParent();
  if (parent == nullptr || sprite->getRotation() != 0.0f || sprite->getScaleX() != 1.0f ||
      sprite->getScaleY() != 1.0f) {
    return nullptr;
  }
  const Size& size = parent->getContentSize();
  const bool isScene = dynamic_cast<const Scene*>(parent) != nullptr;
  if (!isScene && !(near(size.width, screen.width) && near(size.height, screen.height))) return nullptr;
  const Vec2& anchor = sprite->getAnchorPoint();
  const Vec2& at = sprite->getPosition();
  const bool fromCorner = anchor.x == 0.0f && anchor.y == 0.0f && near(at.x, 0.0f) && near(at.y, 0.0f);
  return fromCorner ? parent : nullptr;
}

}  // namespace

std::string snapshotFontFamily(const std::string& /*fontName*/) { return kFontFamily; }

std::string snapshotResolvedFontFamily(const std::string& fontName) {
  PangoContext* context = createTextContext();
  PangoFontDescription* description = fontDescription(fontName, 20.0f);
  std::string family;
  if (PangoFont* font = pango_context_load_font(context, description)) {
    PangoFontDescription* loaded = pango_font_describe(font);
    if (const char* name = pango_font_description_get_family(loaded)) family = name;
    pango_font_description_free(loaded);
    g_object_unref(font);
  }
  pango_font_description_free(description);
  g_object_unref(context);
  return family;
}

int snapshotUnknownGlyphCount(const std::string& text, const std::string& fontName, float fontSize) {
  PangoContext* context = createTextContext();
  LayoutPtr layout = makeLayout(context, validUtf8(text), fontName, fontSize);
  const int unknown = pango_layout_get_unknown_glyphs_count(layout.get());
  layout.reset();
  g_object_unref(context);
  return unknown;
}

void releaseSnapshotFonts() {
  // fontconfig's own caches stay: FcFini asserts while cairo still holds a font face from them.
  pango_cairo_font_map_set_default(nullptr);
}

// ---------------------------------------------------------------------------------------------

struct SnapshotRenderer::Impl {
  Impl() { ++s_live; }
  ~Impl() {
    releaseText();
    --s_live;
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // Fonts are loaded for one picture and let go after it: cairo keeps every glyph it drew, at every
  // size and squeeze, for as long as the fonts live, so a long run would hold the glyphs of every
  // screen it ever drew.
  void releaseText();

  // Renderers alive; the glyph caches are cairo's, shared by all of them.
  static int s_live;
  // Font maps let go of while pango's thread still held them, not yet freed.
  static std::atomic<int> s_fontMapsFreedElsewhere;
  PangoContext* text = nullptr;
  std::map<std::string, SurfacePtr> images;  // null: the file could not be decoded (logged once)
  bool loggedUnknownGlyphs = false;
  std::vector<MessageBoxRecord> messageBoxes;

  // Per render.
  cairo_matrix_t base{};  // design space -> image pixels
  int width = 0;
  int height = 0;
  float scale = 1.0f;
  Size designSize;  // the area drawn, in design units
  // Drawing a clipping node's stencil: only coverage counts; `solidStencil` (alpha threshold 1)
  // makes every picture count as its whole rectangle.
  bool stencil = false;
  bool solidStencil = false;
  // Inside a scroll, table or page view: its visible rectangle in design space. What lies wholly
  // outside it is not drawn (a list of thousands of rows draws the few it shows).
  bool culling = false;
  Rect cullArea;

  SnapshotImage render(const Node* node, const Rect& area, float pixelScale, const Color4B& background);

  // ---- tree
  void visit(cairo_t* cr, const Node* node, const AffineTransform& parentWorld);
  // Whether anything of the node or its visible descendants could show inside cullArea.
  bool mayShowInCullArea(const Node* node, const AffineTransform& world) const;
  void drawTree(cairo_t* cr, const Node* node, const AffineTransform& world);
  void visitClipped(cairo_t* cr, const ClippingNode* clipping, const AffineTransform& world);
  SurfacePtr stencilMask(const ClippingNode* clipping, const AffineTransform& world);
  void drawSelf(cairo_t* cr, const Node* node, const AffineTransform& world);

  // ---- kinds
  void drawTransition(cairo_t* cr, const TransitionScene* transition);
  void drawLayerColor(cairo_t* cr, const LayerColor* layer, const AffineTransform& world);
  void drawSprite(cairo_t* cr, const Sprite* sprite, const AffineTransform& world);
  void drawScale9(cairo_t* cr, const Scale9Sprite* sprite, const AffineTransform& world);
  void drawLabel(cairo_t* cr, const Label* label, const AffineTransform& world);
  void drawLabelAtlas(cairo_t* cr, const LabelAtlas* atlas, const AffineTransform& world);
  void drawDrawNode(cairo_t* cr, const DrawNode* node, const AffineTransform& world);
  void drawProgress(cairo_t* cr, const ProgressTimer* progress, const AffineTransform& world);

  // ---- helpers
  void setNodeMatrix(cairo_t* cr, const AffineTransform& world) const;
  // Node space with y down from the top of a box of height `height` (picture and text space).
  void setBoxMatrix(cairo_t* cr, const AffineTransform& world, float boxHeight) const;
  double alphaOf(const Node* node) const {
    return stencil ? 1.0 : node->getDisplayedOpacity() / 255.0;
  }
  static Rgba tintOf(const Node* node) {
    const Color3B& c = node->getDisplayedColor();
    return Rgba{c.r / 255.0, c.g / 255.0, c.b / 255.0, 1.0};
  }
  cairo_surface_t* image(const std::string& key);
  SurfacePtr framePicture(const SpriteFrame* frame, const Rgba& tint, bool gray);
  void drawPicture(cairo_t* cr, cairo_surface_t* picture, const AffineTransform& world, const Size& box,
                   bool flipX, bool flipY, double alpha) const;
  // A box with a thin outline and the frame's name, whole (smaller or wrapped as needed) or not at
  // all; `opaque` fills it with the tint darkened by `fillShade`, so that nothing below shows
  // through.
  void drawPlaceholder(cairo_t* cr, const AffineTransform& world, const Size& box, const std::string& name,
                       const Rgba& tint, double alpha, bool opaque, double fillShade = 1.0);
  void fillBox(cairo_t* cr, const AffineTransform& world, const Size& box, const Rgba& color) const;
  void showLayout(cairo_t* cr, PangoLayout* layout, const Rgba& fill, const Rgba* outline,
                  double outlineWidth, const Rgba* glow);
  // A system dialog's look: the screen dimmed, a white box across the middle with the title, the
  // text and its "OK" button.
  void drawMessageBox(cairo_t* cr, const MessageBoxRecord& box, const Rect& area);
};

int SnapshotRenderer::Impl::s_live = 0;
std::atomic<int> SnapshotRenderer::Impl::s_fontMapsFreedElsewhere{0};

void SnapshotRenderer::Impl::releaseText() {
  if (text == nullptr) return;
  g_object_unref(text);
  text = nullptr;
  if (s_live != 1) return;
  // The fonts go after every picture. Pango's fontconfig thread may hold them a moment longer and
  // frees them there; cairo's glyph caches are reset only once no font map is left anywhere, as
  // resetting them under live fonts is not allowed. The count drops with the map's own data, which
  // goes last in its finalization, after pango's part of it.
  PangoFontMap* fonts = pango_cairo_font_map_get_default();
  if (g_atomic_int_get(&G_OBJECT(fonts)->ref_count) != 1) {
    s_fontMapsFreedElsewhere.fetch_add(1);
    g_object_set_data_full(G_OBJECT(fonts), "snapshot-freed-elsewhere", &s_fontMapsFreedElsewhere,
                           [](gpointer count) { static_cast<std::atomic<int>*>(count)->fetch_sub(1); });
  }
  releaseSnapshotFonts();
  if (s_fontMapsFreedElsewhere.load() == 0) cairo_debug_reset_static_data();
}

SnapshotImage SnapshotRenderer::Impl::render(const Node* node, const Rect& area, float pixelScale,
                                             const Color4B& background) {
  scale = pixelScale > 0.0f ? pixelScale : 1.0f;
  designSize = area.size;
  width = static_cast<int>(std::lround(area.size.width * scale));
  height = static_cast<int>(std::lround(area.size.height * scale));
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
    log("SnapshotRenderer: refusing an image of %d x %d pixels", width, height);
    return SnapshotImage();
  }
  SnapshotImage image(width, height, area);
  text = createTextContext();
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.pixels().data()),
                                          CAIRO_FORMAT_ARGB32, width, height, width * 4);
  cairo_t* cr = cairo_create(surface);
  cairo_matrix_init(&base, scale, 0.0, 0.0, -scale, -area.origin.x * scale, area.getMaxY() * scale);

  cairo_set_source_rgba(cr, background.r / 255.0, background.g / 255.0, background.b / 255.0,
                        background.a / 255.0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);

  if (node != nullptr) {
    const Node* parent = node->getParent();
    visit(cr, node, parent != nullptr ? parent->getNodeToWorldTransform() : AffineTransform::IDENTITY);
  }
  for (const MessageBoxRecord& box : messageBoxes) drawMessageBox(cr, box, area);
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    log("SnapshotRenderer: drawing failed: %s", cairo_status_to_string(cairo_status(cr)));
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  releaseText();
  return image;
}

// ---- tree

bool SnapshotRenderer::Impl::mayShowInCullArea(const Node* node, const AffineTransform& world) const {
  if (!node->isVisible()) return false;
  // A draw node draws where its shapes are, whatever its size.
  if (dynamic_cast<const DrawNode*>(node) != nullptr) return true;
  const Size& size = node->getContentSize();
  if (size.width > 0.0f || size.height > 0.0f) {
    if (world.applyToRect(Rect(Vec2::ZERO, size)).intersectsRect(cullArea)) return true;
  }
  for (const Node* child : node->getChildren()) {
    if (mayShowInCullArea(child, world.concat(child->getNodeToParentTransform()))) return true;
  }
  return false;
}

void SnapshotRenderer::Impl::visit(cairo_t* cr, const Node* node, const AffineTransform& parentWorld) {
  if (!node->isVisible()) return;
  const AffineTransform world = parentWorld.concat(node->getNodeToParentTransform());
  // Scaled to nothing (a box shrunk away by its action): neither it nor its children show, and
  // cairo takes such a matrix as an error that would end every drawing after it.
  if (world.a * world.d - world.b * world.c == 0.0f) return;
  if (culling && !mayShowInCullArea(node, world)) return;
  if (const auto* clipping = dynamic_cast<const ClippingNode*>(node)) {
    if (clipping->getStencil() != nullptr) {
      visitClipped(cr, clipping, world);
      return;
    }
    drawTree(cr, node, world);
    return;
  }
  const auto* clipper = dynamic_cast<const Clipper*>(node);
  if (clipper == nullptr || !clipper->isClipping()) {
    drawTree(cr, node, world);
    return;
  }
  // Scroll, table and page views: the content shows inside the view's rectangle only.
  cairo_save(cr);
  setNodeMatrix(cr, world);
  const Size& size = node->getContentSize();
  cairo_rectangle(cr, 0.0, 0.0, size.width, size.height);
  cairo_identity_matrix(cr);
  cairo_clip(cr);
  const bool wasCulling = culling;
  const Rect wasArea = cullArea;
  // A few points wider: outlines and shadows reach past a node's rectangle.
  constexpr float kReach = 8.0f;
  Rect area = world.applyToRect(Rect(Vec2::ZERO, size));
  area = Rect(area.origin.x - kReach, area.origin.y - kReach, area.size.width + 2 * kReach, area.size.height + 2 * kReach);
  if (wasCulling) {
    // Inside another view: what shows through both.
    const float minX = std::max(area.getMinX(), wasArea.getMinX());
    const float minY = std::max(area.getMinY(), wasArea.getMinY());
    const float maxX = std::min(area.getMaxX(), wasArea.getMaxX());
    const float maxY = std::min(area.getMaxY(), wasArea.getMaxY());
    area = Rect(minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY));
  }
  culling = true;
  cullArea = area;
  drawTree(cr, node, world);
  culling = wasCulling;
  cullArea = wasArea;
  cairo_restore(cr);
}

void SnapshotRenderer::Impl::drawTree(cairo_t* cr, const Node* node, const AffineTransform& world) {
  // Children are kept in z-order: those below 0 go under the node, the rest over it.
  const std::vector<Node*>& children = node->getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(cr, children[i], world);
  drawSelf(cr, node, world);
  for (; i < children.size(); ++i) visit(cr, children[i], world);
}

void SnapshotRenderer::Impl::visitClipped(cairo_t* cr, const ClippingNode* clipping,
                                          const AffineTransform& world) {
  cairo_push_group(cr);
  drawTree(cr, clipping, world);
  cairo_pattern_t* content = cairo_pop_group(cr);
  SurfacePtr mask = stencilMask(clipping, world);
  if (mask) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source(cr, content);
    cairo_mask_surface(cr, mask.get(), 0.0, 0.0);
    cairo_restore(cr);
  }
  cairo_pattern_destroy(content);
}

SurfacePtr SnapshotRenderer::Impl::stencilMask(const ClippingNode* clipping, const AffineTransform& world) {
  SurfacePtr mask(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (cairo_surface_status(mask.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  const float threshold = clipping->getAlphaThreshold();
  cairo_t* cr = cairo_create(mask.get());
  const bool wasStencil = stencil;
  const bool wasSolid = solidStencil;
  stencil = true;
  solidStencil = threshold >= 1.0f;
  // The stencil sits in the clipping node's space like a child would.
  visit(cr, clipping->getStencil(), world);
  stencil = wasStencil;
  solidStencil = wasSolid;
  cairo_destroy(cr);

  cairo_surface_flush(mask.get());
  unsigned char* data = cairo_image_surface_get_data(mask.get());
  const int stride = cairo_image_surface_get_stride(mask.get());
  const auto cut = static_cast<uint32_t>(std::lround(std::max(0.0f, threshold) * 255.0f));
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      uint32_t a = row[x] >> 24;
      // Below 1 the threshold is an alpha test: a pixel counts only when more opaque than it.
      if (threshold < 1.0f) a = a > cut ? 255u : 0u;
      if (clipping->isInverted()) a = 255u - a;
      row[x] = a << 24;
    }
  }
  cairo_surface_mark_dirty(mask.get());
  return mask;
}

void SnapshotRenderer::Impl::drawSelf(cairo_t* cr, const Node* node, const AffineTransform& world) {
  if (const auto* transition = dynamic_cast<const TransitionScene*>(node)) {
    drawTransition(cr, transition);
  } else if (const auto* layer = dynamic_cast<const LayerColor*>(node)) {
    drawLayerColor(cr, layer, world);
  } else if (const auto* sprite = dynamic_cast<const Sprite*>(node)) {
    drawSprite(cr, sprite, world);
  } else if (const auto* scale9 = dynamic_cast<const Scale9Sprite*>(node)) {
    drawScale9(cr, scale9, world);
  } else if (const auto* label = dynamic_cast<const Label*>(node)) {
    drawLabel(cr, label, world);
  } else if (const auto* atlas = dynamic_cast<const LabelAtlas*>(node)) {
    drawLabelAtlas(cr, atlas, world);
  } else if (const auto* draw = dynamic_cast<const DrawNode*>(node)) {
    drawDrawNode(cr, draw, world);
  } else if (const auto* progress = dynamic_cast<const ProgressTimer*>(node)) {
    drawProgress(cr, progress, world);
  }
}

// ---- kinds

void SnapshotRenderer::Impl::drawTransition(cairo_t* cr, const TransitionScene* transition) {
  const double progress = std::clamp(static_cast<double>(transition->getProgress()), 0.0, 1.0);
  auto paintScene = [this, cr](const Scene* scene, double alpha) {
    if (scene == nullptr || alpha <= 0.0) return;
    cairo_push_group(cr);
    visit(cr, scene, AffineTransform::IDENTITY);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
  };
  if (const auto* fade = dynamic_cast<const TransitionFade*>(transition)) {
    // Out to the colour in the first half, in from it in the second.
    const bool firstHalf = progress < 0.5;
    paintScene(firstHalf ? transition->getOutScene() : transition->getInScene(), 1.0);
    const Color3B& color = fade->getFadeColor();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_rgba(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0,
                          firstHalf ? progress * 2.0 : (1.0 - progress) * 2.0);
    cairo_paint(cr);
    cairo_restore(cr);
  } else if (dynamic_cast<const TransitionCrossFade*>(transition) != nullptr) {
    paintScene(transition->getOutScene(), 1.0 - progress);
    paintScene(transition->getInScene(), progress);
  } else {
    paintScene(transition->getInScene(), 1.0);
  }
}

void SnapshotRenderer::Impl::drawLayerColor(cairo_t* cr, const LayerColor* layer, const AffineTransform& world) {
  Rgba color = tintOf(layer);
  color.a = alphaOf(layer);
  fillBox(cr, world, layer->getContentSize(), color);
}

void SnapshotRenderer::Impl::drawSprite(cairo_t* cr, const Sprite* sprite, const AffineTransform& world) {
  const SpriteFrame* frame = sprite->getSpriteFrame();
  const Size& box = sprite->getContentSize();
  if (frame == nullptr || box.width <= 0.0f || box.height <= 0.0f) return;
  if (stencil && solidStencil) {
    fillBox(cr, world, box, Rgba{});
    return;
  }
  const Rgba tint = tintOf(sprite);
  SurfacePtr picture = framePicture(frame, tint, false);
  if (picture) {
    drawPicture(cr, picture.get(), world, box, sprite->isFlippedX(), sprite->isFlippedY(), alphaOf(sprite));
  } else if (const Node* holder = frame->isPlaceholder() ? backgroundHolder(sprite, designSize) : nullptr) {
    const Size& size = holder->getContentSize();
    // Dark, as the screens' text is laid over a background.
    drawPlaceholder(cr, holder->getNodeToWorldTransform(), size.width > 0.0f ? size : designSize, sprite->getFrameName(),
                    tint, alphaOf(sprite), true, 0.2);
  } else {
    drawPlaceholder(cr, world, box, sprite->getFrameName(), tint, alphaOf(sprite), false);
  }
}

void SnapshotRenderer::Impl::drawScale9(cairo_t* cr, const Scale9Sprite* sprite, const AffineTransform& world) {
  const SpriteFrame* frame = sprite->getSpriteFrame();
  const Size& box = sprite->getContentSize();
  if (frame == nullptr || box.width <= 0.0f || box.height <= 0.0f) return;
  if (stencil && solidStencil) {
    fillBox(cr, world, box, Rgba{});
    return;
  }
  const bool gray = sprite->getState() == Scale9Sprite::State::GRAY;
  const Rgba tint = tintOf(sprite);
  const double alpha = alphaOf(sprite);
  SurfacePtr picture = framePicture(frame, tint, gray);
  if (!picture) {
    // Scale-9 pictures are the boards and panels a screen is built on: the art covers what lies
    // below, and so does its placeholder.
    // Light, as the boards' text is dark.
    drawPlaceholder(cr, world, box, sprite->getFrameName(), gray ? desaturated(tint) : tint, alpha, true, 0.6);
    return;
  }
  const double w = cairo_image_surface_get_width(picture.get());
  const double h = cairo_image_surface_get_height(picture.get());
  // Insets are measured from the picture's top-left corner; none set means the middle third.
  Rect insets = sprite->getCapInsets();
  if (insets.size.width <= 0.0f || insets.size.height <= 0.0f) {
    insets = Rect(static_cast<float>(w / 3.0), static_cast<float>(h / 3.0), static_cast<float>(w / 3.0),
                  static_cast<float>(h / 3.0));
  }
  const double left = std::clamp(static_cast<double>(insets.getMinX()), 0.0, w);
  const double top = std::clamp(static_cast<double>(insets.getMinY()), 0.0, h);
  const double right = std::clamp(w - insets.getMaxX(), 0.0, w - left);
  const double bottom = std::clamp(h - insets.getMaxY(), 0.0, h - top);
  // Caps wider than the box shrink together.
  const double capScaleX = left + right > box.width ? box.width / (left + right) : 1.0;
  const double capScaleY = top + bottom > box.height ? box.height / (top + bottom) : 1.0;
  const double srcX[4] = {0.0, left, w - right, w};
  const double srcY[4] = {0.0, top, h - bottom, h};
  const double dstX[4] = {0.0, left * capScaleX, box.width - right * capScaleX, box.width};
  const double dstY[4] = {0.0, top * capScaleY, box.height - bottom * capScaleY, box.height};

  cairo_save(cr);
  setBoxMatrix(cr, world, box.height);
  if (sprite->isFlippedX()) {
    cairo_translate(cr, box.width, 0.0);
    cairo_scale(cr, -1.0, 1.0);
  }
  if (sprite->isFlippedY()) {
    cairo_translate(cr, 0.0, box.height);
    cairo_scale(cr, 1.0, -1.0);
  }
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const double sw = srcX[column + 1] - srcX[column];
      const double sh = srcY[row + 1] - srcY[row];
      const double dw = dstX[column + 1] - dstX[column];
      const double dh = dstY[row + 1] - dstY[row];
      if (sw <= 0.0 || sh <= 0.0 || dw <= 0.0 || dh <= 0.0) continue;
      cairo_save(cr);
      cairo_rectangle(cr, dstX[column], dstY[row], dw, dh);
      cairo_clip(cr);
      cairo_translate(cr, dstX[column], dstY[row]);
      cairo_scale(cr, dw / sw, dh / sh);
      cairo_set_source_surface(cr, picture.get(), -srcX[column], -srcY[row]);
      cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint_with_alpha(cr, alpha);
      cairo_restore(cr);
    }
  }
  cairo_restore(cr);
}

void SnapshotRenderer::Impl::drawLabel(cairo_t* cr, const Label* label, const AffineTransform& world) {
  const float fontSize = label->getFontSize();
  const Size& box = label->getContentSize();
  if (fontSize <= 0.0f || label->getString().empty() || box.width <= 0.0f) return;

  // The text colour tinted by the node's displayed colour; a label whose node colour is its text
  // colour (rich text runs set both) is tinted once, not twice.
  const Color4B& textColor = label->getTextColor();
  const Color3B& shown = label->getDisplayedColor();
  Rgba fill;
  if (label->getColor() == Color3B(textColor.r, textColor.g, textColor.b)) {
    fill = Rgba{shown.r / 255.0, shown.g / 255.0, shown.b / 255.0, 1.0};
  } else {
    fill = Rgba{textColor.r * shown.r / 65025.0, textColor.g * shown.g / 65025.0,
                textColor.b * shown.b / 65025.0, 1.0};
  }
  const double opacity = alphaOf(label);
  fill.a = stencil ? 1.0 : (label->getOpacity() == textColor.a ? opacity : textColor.a / 255.0 * opacity);
  Rgba outline;
  const bool hasOutline = label->isOutlineEnabled();
  if (hasOutline) {
    const Color4B& c = label->getOutlineColor();
    outline = Rgba{c.r / 255.0, c.g / 255.0, c.b / 255.0, stencil ? 1.0 : c.a / 255.0 * opacity};
  }
  Rgba glow;
  const bool hasGlow = label->isGlowEnabled() && !stencil;
  if (hasGlow) {
    const Color4B& c = label->getGlowColor();
    glow = Rgba{c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0 * opacity * 0.5};
  }

  cairo_save(cr);
  const Size dimensions = label->getDimensions();
  if (dimensions.height > 0.0f) {
    // A fixed box shows no text outside it.
    setNodeMatrix(cr, world);
    cairo_rectangle(cr, 0.0, 0.0, box.width, box.height);
    cairo_identity_matrix(cr);
    cairo_clip(cr);
  }
  const double lineHeight = lineHeightFor(fontSize);
  const std::vector<TextLine>& lines = label->getLines();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].text.empty()) continue;
    LayoutPtr layout = makeLayout(text, validUtf8(withoutControls(lines[i].text)), label->getFontName(), fontSize);
    if (!loggedUnknownGlyphs && pango_layout_get_unknown_glyphs_count(layout.get()) > 0) {
      loggedUnknownGlyphs = true;
      log("SnapshotRenderer: the font has no glyph for some of \"%s\"", lines[i].text.c_str());
    }
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    const double textWidth = static_cast<double>(logical.width) / PANGO_SCALE;
    const double textHeight = static_cast<double>(logical.height) / PANGO_SCALE;
    if (textWidth <= 0.0) continue;
    // Lines break where the label's own metric says; a line the real font makes wider than the
    // box is narrowed to fit, so the text stays where layout expects it.
    // The outline counts as part of the line.
    const double rim = hasOutline ? label->getOutlineWidth() : 0.0;
    const double room = std::max(1.0, box.width - 2.0 * rim);
    const double squeeze = textWidth > room ? room / textWidth : 1.0;
    const double drawnWidth = textWidth * squeeze;
    double x = std::min(rim, (box.width - drawnWidth) * 0.5);
    if (label->getHorizontalAlignment() == TextHAlignment::CENTER) x = (box.width - drawnWidth) * 0.5;
    if (label->getHorizontalAlignment() == TextHAlignment::RIGHT) x = box.width - drawnWidth - x;
    const Vec2 origin = label->getLineOrigin(i);
    const double top = origin.y - (lineHeight - textHeight) * 0.5;

    cairo_save(cr);
    setNodeMatrix(cr, world);
    cairo_translate(cr, x, top);
    cairo_scale(cr, squeeze, -1.0);
    cairo_translate(cr, -static_cast<double>(logical.x) / PANGO_SCALE, -static_cast<double>(logical.y) / PANGO_SCALE);
    showLayout(cr, layout.get(), fill, hasOutline ? &outline : nullptr, label->getOutlineWidth(),
               hasGlow ? &glow : nullptr);
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

void SnapshotRenderer::Impl::drawLabelAtlas(cairo_t* cr, const LabelAtlas* atlas, const AffineTransform& world) {
  const std::string& chars = atlas->getString();
  const Size& box = atlas->getContentSize();
  const int itemWidth = atlas->getItemWidth();
  const int itemHeight = atlas->getItemHeight();
  if (chars.empty() || itemWidth <= 0 || itemHeight <= 0 || box.width <= 0.0f) return;
  const Rgba tint = tintOf(atlas);
  const double alpha = alphaOf(atlas);
  cairo_surface_t* map = FileUtils::getInstance()->isFileExist(atlas->getCharMapFile())
                             ? image(atlas->getCharMapFile())
                             : nullptr;
  if (map == nullptr) {
    // No char map: the characters in the text font, one glyph cell each.
    LayoutPtr layout = makeLayout(text, validUtf8(chars), "", static_cast<float>(itemHeight) * 0.8f);
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    const double textWidth = static_cast<double>(logical.width) / PANGO_SCALE;
    const double textHeight = static_cast<double>(logical.height) / PANGO_SCALE;
    if (textWidth <= 0.0) return;
    const double squeeze = std::min(1.0, box.width / textWidth);
    cairo_save(cr);
    setBoxMatrix(cr, world, box.height);
    cairo_translate(cr, (box.width - textWidth * squeeze) * 0.5, (box.height - textHeight) * 0.5);
    cairo_scale(cr, squeeze, 1.0);
    showLayout(cr, layout.get(), Rgba{tint.r, tint.g, tint.b, alpha}, nullptr, 0.0, nullptr);
    cairo_restore(cr);
    return;
  }
  const int columns = cairo_image_surface_get_width(map) / itemWidth;
  if (columns <= 0) return;
  SurfacePtr tinted(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(map),
                                               cairo_image_surface_get_height(map)));
  {
    cairo_t* copy = cairo_create(tinted.get());
    cairo_set_source_surface(copy, map, 0.0, 0.0);
    cairo_paint(copy);
    cairo_destroy(copy);
  }
  tintSurface(tinted.get(), tint, false);
  cairo_save(cr);
  setBoxMatrix(cr, world, box.height);
  for (size_t i = 0; i < chars.size(); ++i) {
    const int index = atlas->glyphIndexOf(chars[i]);
    if (index < 0) continue;
    const double sx = static_cast<double>(index % columns) * itemWidth;
    const double sy = static_cast<double>(index / columns) * itemHeight;
    const double dx = static_cast<double>(i) * itemWidth;
    cairo_save(cr);
    cairo_rectangle(cr, dx, 0.0, itemWidth, itemHeight);
    cairo_clip(cr);
    if (stencil && solidStencil) {
      cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 1.0);
    } else {
      cairo_set_source_surface(cr, tinted.get(), dx - sx, -sy);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    }
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

void SnapshotRenderer::Impl::drawDrawNode(cairo_t* cr, const DrawNode* node, const AffineTransform& world) {
  const double opacity = alphaOf(node);
  cairo_save(cr);
  setNodeMatrix(cr, world);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const DrawNode::Segment& segment : node->getSegments()) {
    cairo_set_source_rgba(cr, segment.color.r, segment.color.g, segment.color.b,
                          stencil ? 1.0 : segment.color.a * opacity);
    cairo_set_line_width(cr, std::max(0.0f, segment.radius) * 2.0);
    cairo_move_to(cr, segment.from.x, segment.from.y);
    cairo_line_to(cr, segment.to.x, segment.to.y);
    cairo_stroke(cr);
  }
  for (const DrawNode::Dot& dot : node->getDots()) {
    if (dot.radius <= 0.0f) continue;
    cairo_set_source_rgba(cr, dot.color.r, dot.color.g, dot.color.b, stencil ? 1.0 : dot.color.a * opacity);
    cairo_new_sub_path(cr);
    cairo_arc(cr, dot.center.x, dot.center.y, dot.radius, 0.0, 2.0 * kPi);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void SnapshotRenderer::Impl::drawProgress(cairo_t* cr, const ProgressTimer* progress, const AffineTransform& world) {
  const Sprite* sprite = progress->getSprite();
  const Size& box = progress->getContentSize();
  if (sprite == nullptr || sprite->getSpriteFrame() == nullptr || box.width <= 0.0f || box.height <= 0.0f) return;
  const float percentage = std::clamp(progress->getPercentage(), 0.0f, 100.0f);
  if (percentage <= 0.0f) return;

  cairo_save(cr);
  setNodeMatrix(cr, world);
  if (progress->getType() == ProgressTimer::Type::BAR) {
    const Rect shown = progress->getShownRect();
    cairo_rectangle(cr, shown.getMinX(), shown.getMinY(), shown.size.width, shown.size.height);
  } else if (percentage < 100.0f) {
    // A sweep from twelve o'clock about the midpoint, clockwise (reversed: counter-clockwise).
    const double cx = progress->getMidpoint().x * box.width;
    const double cy = progress->getMidpoint().y * box.height;
    const double radius = 2.0 * std::hypot(box.width, box.height);
    const double sweep = 2.0 * kPi * percentage / 100.0;
    cairo_move_to(cr, cx, cy);
    if (progress->isReverseDirection()) {
      cairo_arc(cr, cx, cy, radius, kPi / 2.0, kPi / 2.0 + sweep);
    } else {
      cairo_arc_negative(cr, cx, cy, radius, kPi / 2.0, kPi / 2.0 - sweep);
    }
    cairo_close_path(cr);
  } else {
    cairo_rectangle(cr, 0.0, 0.0, box.width, box.height);
  }
  cairo_identity_matrix(cr);
  cairo_clip(cr);

  const Color3B& own = sprite->getColor();
  const Rgba shown = tintOf(progress);
  const Rgba tint{shown.r * own.r / 255.0, shown.g * own.g / 255.0, shown.b * own.b / 255.0, 1.0};
  const double alpha = stencil ? 1.0 : alphaOf(progress) * sprite->getOpacity() / 255.0;
  SurfacePtr picture = stencil && solidStencil ? nullptr : framePicture(sprite->getSpriteFrame(), tint, false);
  if (stencil && solidStencil) {
    fillBox(cr, world, box, Rgba{});
  } else if (picture) {
    drawPicture(cr, picture.get(), world, box, sprite->isFlippedX(), sprite->isFlippedY(), alpha);
  } else {
    drawPlaceholder(cr, world, box, sprite->getFrameName(), tint, alpha, false);
  }
  cairo_restore(cr);
}

// ---- helpers

void SnapshotRenderer::Impl::setNodeMatrix(cairo_t* cr, const AffineTransform& world) const {
  const cairo_matrix_t node = toCairo(world);
  cairo_matrix_t matrix;
  cairo_matrix_multiply(&matrix, &node, &base);
  cairo_set_matrix(cr, &matrix);
}

void SnapshotRenderer::Impl::setBoxMatrix(cairo_t* cr, const AffineTransform& world, float boxHeight) const {
  setNodeMatrix(cr, world);
  cairo_translate(cr, 0.0, boxHeight);
  cairo_scale(cr, 1.0, -1.0);
}

cairo_surface_t* SnapshotRenderer::Impl::image(const std::string& key) {
  auto found = images.find(key);
  if (found != images.end()) return found->second.get();
  SurfacePtr surface;
  if (auto bytes = FileUtils::getInstance()->getDataFromFile(key)) {
    PngReader reader{&*bytes, 0};
    surface.reset(cairo_image_surface_create_from_png_stream(readPng, &reader));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
      log("SnapshotRenderer: %s is not a PNG it can draw (%s); drawing placeholders", key.c_str(),
          cairo_status_to_string(cairo_surface_status(surface.get())));
      surface.reset();
    }
  }
  return images.emplace(key, std::move(surface)).first->second.get();
}

SurfacePtr SnapshotRenderer::Impl::framePicture(const SpriteFrame* frame, const Rgba& tint, bool gray) {
  const Texture2D* texture = frame->getTexture();
  if (texture == nullptr || texture->isPlaceholder() || frame->isPlaceholder()) return nullptr;
  const Rect& rect = frame->getRect();
  if (rect.size.width <= 0.0f || rect.size.height <= 0.0f) return nullptr;
  cairo_surface_t* sheet = image(texture->getKey());
  if (sheet == nullptr) return nullptr;
  Size original = frame->getOriginalSize();
  if (original.width <= 0.0f || original.height <= 0.0f) original = rect.size;
  const int w = static_cast<int>(std::ceil(original.width));
  const int h = static_cast<int>(std::ceil(original.height));
  if (w > kMaxImageSide || h > kMaxImageSide) return nullptr;

  SurfacePtr picture(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_t* cr = cairo_create(picture.get());
  // The trimmed rectangle sits off the untrimmed picture's centre by the offset (y up).
  const double left = (original.width - rect.size.width) * 0.5 + frame->getOffset().x;
  const double top = (original.height - rect.size.height) * 0.5 - frame->getOffset().y;
  cairo_rectangle(cr, left, top, rect.size.width, rect.size.height);
  cairo_clip(cr);
  cairo_matrix_t place;
  cairo_matrix_init_translate(&place, -left, -top);
  cairo_matrix_t inSheet;
  if (frame->isRotated()) {
    // Stored turned a quarter clockwise: the picture's left column is the sheet rectangle's top row.
    cairo_matrix_init(&inSheet, 0.0, 1.0, -1.0, 0.0, rect.getMinX() + rect.size.height, rect.getMinY());
  } else {
    cairo_matrix_init_translate(&inSheet, rect.getMinX(), rect.getMinY());
  }
  cairo_matrix_t toSheet;
  cairo_matrix_multiply(&toSheet, &place, &inSheet);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(sheet);
  cairo_pattern_set_matrix(pattern, &toSheet);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  cairo_set_source(cr, pattern);
  cairo_paint(cr);
  cairo_pattern_destroy(pattern);
  cairo_destroy(cr);
  tintSurface(picture.get(), tint, gray);
  return picture;
}

void SnapshotRenderer::Impl::drawPicture(cairo_t* cr, cairo_surface_t* picture, const AffineTransform& world,
                                         const Size& box, bool flipX, bool flipY, double alpha) const {
  const double w = cairo_image_surface_get_width(picture);
  const double h = cairo_image_surface_get_height(picture);
  cairo_save(cr);
  setBoxMatrix(cr, world, box.height);
  if (flipX) {
    cairo_translate(cr, box.width, 0.0);
    cairo_scale(cr, -1.0, 1.0);
  }
  if (flipY) {
    cairo_translate(cr, 0.0, box.height);
    cairo_scale(cr, 1.0, -1.0);
  }
  cairo_scale(cr, box.width / w, box.height / h);
  cairo_rectangle(cr, 0.0, 0.0, w, h);
  cairo_clip(cr);
  cairo_set_source_surface(cr, picture, 0.0, 0.0);
  // Padding keeps a stretched picture's edges sharp; the clip above ends it.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

void SnapshotRenderer::Impl::drawPlaceholder(cairo_t* cr, const AffineTransform& world, const Size& box,
                                             const std::string& name, const Rgba& tint, double alpha, bool opaque,
                                             double fillShade) {
  if (stencil) {
    fillBox(cr, world, box, Rgba{});
    return;
  }
  const double shade = opaque ? fillShade : 1.0;
  fillBox(cr, world, box, Rgba{tint.r * shade, tint.g * shade, tint.b * shade, opaque ? alpha : alpha * 0.2});
  cairo_save(cr);
  // A one-pixel outline just inside the box, whatever the node's scale.
  setNodeMatrix(cr, world);
  cairo_rectangle(cr, 0.0, 0.0, box.width, box.height);
  cairo_identity_matrix(cr);
  cairo_clip_preserve(cr);
  // A dark band inside the outline, so that a white box still shows on a light backdrop.
  cairo_set_line_width(cr, 6.0);
  cairo_set_source_rgba(cr, 0.15, 0.15, 0.15, alpha * 0.8);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 2.0);
  cairo_set_source_rgba(cr, tint.r, tint.g, tint.b, alpha * 0.8);
  cairo_stroke(cr);
  cairo_restore(cr);

  // The name at the largest size that shows it whole within the box, wrapped where it must.
  constexpr float kNameSizes[] = {10.0f, 8.0f, 6.5f};
  constexpr double kInset = 3.0;
  if (name.empty()) return;
  const double room = box.width - 2.0 * kInset;
  const double roomHeight = box.height - 2.0 * kInset;
  if (room <= 0.0 || roomHeight <= 0.0) return;
  for (float size : kNameSizes) {
    LayoutPtr layout = makeLayout(text, validUtf8(name), "", size);
    pango_layout_set_width(layout.get(), static_cast<int>(room * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
    // A name broken inside a word gets no hyphen: the name reads as it is spelt.
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
    pango_layout_set_attributes(layout.get(), attributes);
    pango_attr_list_unref(attributes);
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    const double textHeight = static_cast<double>(logical.height) / PANGO_SCALE;
    const double textWidth = static_cast<double>(logical.width) / PANGO_SCALE;
    if (textHeight > roomHeight || textWidth > room + 0.5) continue;
    cairo_save(cr);
    setBoxMatrix(cr, world, box.height);
    cairo_translate(cr, kInset, (box.height - textHeight) * 0.5);
    const Rgba shade{0.15, 0.15, 0.15, alpha * 0.9};
    showLayout(cr, layout.get(), Rgba{tint.r, tint.g, tint.b, alpha * 0.9}, &shade, 1.0, nullptr);
    cairo_restore(cr);
    return;
  }
}

void SnapshotRenderer::Impl::fillBox(cairo_t* cr, const AffineTransform& world, const Size& box,
                                     const Rgba& color) const {
  if (box.width <= 0.0f || box.height <= 0.0f || color.a <= 0.0) return;
  cairo_save(cr);
  setNodeMatrix(cr, world);
  cairo_rectangle(cr, 0.0, 0.0, box.width, box.height);
  cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
  cairo_fill(cr);
  cairo_restore(cr);
}

void SnapshotRenderer::Impl::showLayout(cairo_t* cr, PangoLayout* layout, const Rgba& fill, const Rgba* outline,
                                        double outlineWidth, const Rgba* glow) {
  // The context stays unhinted at unit scale (no pango_cairo_update_context): layouts measure the
  // same whatever was drawn before, and cairo draws the glyphs through the current matrix.
  if (glow != nullptr || outline != nullptr) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (glow != nullptr) {
      cairo_new_path(cr);
      pango_cairo_layout_path(cr, layout);
      cairo_set_line_width(cr, 2.0 * (outlineWidth + 2.0));
      cairo_set_source_rgba(cr, glow->r, glow->g, glow->b, glow->a);
      cairo_stroke(cr);
    }
    if (outline != nullptr) {
      // The stroke is centred on the glyph edge: twice the width shows `width` outside it.
      cairo_new_path(cr);
      pango_cairo_layout_path(cr, layout);
      cairo_set_line_width(cr, 2.0 * outlineWidth);
      cairo_set_source_rgba(cr, outline->r, outline->g, outline->b, outline->a);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
  }
  cairo_move_to(cr, 0.0, 0.0);
  cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, fill.a);
  pango_cairo_show_layout(cr, layout);
}

void SnapshotRenderer::Impl::drawMessageBox(cairo_t* cr, const MessageBoxRecord& box, const Rect& area) {
  constexpr double kMargin = 60.0;
  constexpr double kPadding = 32.0;
  constexpr float kTextSize = 30.0f;
  constexpr double kButtonHeight = 80.0;
  cairo_save(cr);
  // Design units with y down from the top of the area.
  cairo_identity_matrix(cr);
  cairo_scale(cr, scale, scale);
  cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.5);
  cairo_paint(cr);
  const double width = area.size.width - 2.0 * kMargin;
  const double textWidth = width - 2.0 * kPadding;
  const std::string message = box.title.empty() ? box.text : box.title + "\n" + box.text;
  LayoutPtr layout = makeLayout(text, validUtf8(message), "", kTextSize);
  pango_layout_set_width(layout.get(), static_cast<int>(textWidth * PANGO_SCALE));
  pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  PangoRectangle logical;
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  const double textHeight = static_cast<double>(logical.height) / PANGO_SCALE;
  const double height = kPadding * 2.0 + textHeight + kButtonHeight;
  const double top = (area.size.height - height) * 0.5;
  cairo_rectangle(cr, kMargin, top, width, height);
  cairo_set_source_rgba(cr, 0.97, 0.97, 0.97, 1.0);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, kMargin + kPadding, top + kPadding);
  showLayout(cr, layout.get(), Rgba{0.1, 0.1, 0.1, 1.0}, nullptr, 0.0, nullptr);
  cairo_restore(cr);
  // The button row: a rule above it and the button's caption at its right.
  const double rowTop = top + height - kButtonHeight;
  cairo_rectangle(cr, kMargin, rowTop, width, 1.0);
  cairo_set_source_rgba(cr, 0.75, 0.75, 0.75, 1.0);
  cairo_fill(cr);
  LayoutPtr button = makeLayout(text, "OK", "", kTextSize);
  pango_layout_get_extents(button.get(), nullptr, &logical);
  cairo_save(cr);
  cairo_translate(cr, kMargin + width - kPadding - static_cast<double>(logical.width) / PANGO_SCALE,
                  rowTop + (kButtonHeight - static_cast<double>(logical.height) / PANGO_SCALE) * 0.5);
  showLayout(cr, button.get(), Rgba{0.0, 0.45, 0.7, 1.0}, nullptr, 0.0, nullptr);
  cairo_restore(cr);
  cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------------

SnapshotRenderer::SnapshotRenderer() : SnapshotRenderer(Options()) {}

SnapshotRenderer::SnapshotRenderer(const Options& options)
    : m_options(options), m_impl(std::make_unique<Impl>()) {}

SnapshotRenderer::~SnapshotRenderer() = default;

Rect SnapshotRenderer::designArea() const {
  if (m_options.size.width > 0.0f && m_options.size.height > 0.0f) return Rect(m_options.origin, m_options.size);
  if (Director* director = Director::peekInstance()) {
    return Rect(director->getVisibleOrigin(), director->getVisibleSize());
  }
  return Rect(0.0f, 0.0f, 720.0f, 1280.0f);
}

SnapshotImage SnapshotRenderer::render(const Node* node) {
  return m_impl->render(node, designArea(), m_options.scale, m_options.background);
}

SnapshotImage SnapshotRenderer::renderRunningScene() {
  Director* director = Director::peekInstance();
  return render(director != nullptr ? director->getRunningScene() : nullptr);
}

bool SnapshotRenderer::renderToFile(const Node* node, const std::string& path) {
  const SnapshotImage image = render(node);
  return !image.empty() && image.writePng(path);
}

bool SnapshotRenderer::renderRunningSceneToFile(const std::string& path) {
  const SnapshotImage image = renderRunningScene();
  return !image.empty() && image.writePng(path);
}

void SnapshotRenderer::clearImageCache() { m_impl->images.clear(); }

void SnapshotRenderer::setMessageBoxes(std::vector<MessageBoxRecord> boxes) { m_impl->messageBoxes = std::move(boxes); }

}  // namespace platform
