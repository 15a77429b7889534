#include "uikit/RankPictures.h"

#include "platform/base/Geometry.h"
#include "uikit/NodeTool.h"

std::vector<std::string> RankPictures::of(int rank) {
  if (rank < 1) return {};
  if (rank == 1) return {"imgRankNum1st.png"};
  if (rank == 2) return {"imgRankNum2nd.png"};
  if (rank == 3) return {"imgRankNum3rd.png"};
  // Only the digits 0 to 9 have pictures, so a rank of two or more digits is drawn digit by digit.
  std::vector<std::string> pictures;
  for (char digit : std::to_string(rank)) pictures.push_back(std::string("imgRankNum") + digit + ".png");
  return pictures;
}

void RankPictures::addTo(platform::Node* row, int rank) {
  const std::vector<std::string> pictures = of(rank);
  const float step = pictures.size() > 2 ? 40.0f : 50.0f;
  const float left = 70.0f - step * (static_cast<float>(pictures.size()) - 1) / 2.0f;
  for (size_t i = 0; i < pictures.size(); ++i) {
    NodeTool::addSprite(pictures[i], platform::Vec2(0.5f, 0.5f), platform::Vec2(left + step * static_cast<float>(i), 55), row);
  }
}
