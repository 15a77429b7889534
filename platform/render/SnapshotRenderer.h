#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/engine/MessageBox.h"
#include "platform/render/SnapshotImage.h"

namespace platform {

class Node;

// Draws a node tree headless, the way the engine would put it on the phone's screen: children
// below z 0, then the node, then the rest; transforms, visibility, displayed opacity and colour;
// clipping nodes (by their stencil, alpha threshold and inversion) and scroll, table and page views
// clipping their content. Pictures come from the sheet images when the files are there (PNG);
// a frame without one draws as a placeholder box with a thin outline and the frame's name (whole,
// or not at all): a scale-9 picture at its set size and opaque, as the boards it stands for are; a
// background hanging from a full-screen node's corner across that node. Text
// is laid out in lines by the labels' own metric and drawn with pango in the project's CJK font.
//
// Main thread only (it reads the scene graph). Decoded images are cached by file until
// clearImageCache() or the renderer goes. Fonts are loaded for each picture and let go after it,
// cairo's glyph caches with them when no other renderer is alive.
class SnapshotRenderer {
 public:
  struct Options {
    // The design area drawn; a zero size means the director's visible area.
    Size size;
    Vec2 origin;
    // Image pixels per design unit.
    float scale = 1.0f;
    // What shows where nothing is drawn.
    Color4B background{0, 0, 0, 255};
  };

  SnapshotRenderer();
  explicit SnapshotRenderer(const Options& options);
  ~SnapshotRenderer();
  SnapshotRenderer(const SnapshotRenderer&) = delete;
  SnapshotRenderer& operator=(const SnapshotRenderer&) = delete;

  // The node and its subtree where they sit on screen (the ancestors' transforms apply, their
  // clipping and visibility do not). A hidden node draws nothing. Null gives the background.
  SnapshotImage render(const Node* node);
  // The director's running scene (a transition shows both scenes at its progress); the background
  // alone when nothing runs.
  SnapshotImage renderRunningScene();

  // The same, written as PNG files; false (logged) when the file cannot be written.
  bool renderToFile(const Node* node, const std::string& path);
  bool renderRunningSceneToFile(const std::string& path);

  void clearImageCache();

  // Message boxes still open (a phone shows them over the screen until the player closes them):
  // every later picture draws them over the scene, the last one on top.
  void setMessageBoxes(std::vector<MessageBoxRecord> boxes);

  // The area drawn: the options' one, or the director's visible area.
  Rect designArea() const;

 private:
  struct Impl;
  Options m_options;
  std::unique_ptr<Impl> m_impl;
};

// The font family text draws with for one of the game's font names (system names and TTF files
// alike): the CJK font, bold where the name says so.
std::string snapshotFontFamily(const std::string& fontName);
// The family fontconfig actually gives for that name, as pango reports it.
std::string snapshotResolvedFontFamily(const std::string& fontName);
// How many characters of `text` the snapshot font has no glyph for (pango's unknown glyphs).
int snapshotUnknownGlyphCount(const std::string& text, const std::string& fontName, float fontSize);

// Frees the fonts text drawing loaded (this thread's pango font map). Call once no SnapshotRenderer
// is left; drawing text later loads them again. fontconfig keeps its caches for the process.
void releaseSnapshotFonts();

}  // namespace platform
