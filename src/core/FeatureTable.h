#pragma once

// The feature table ("Config/FeatureConfig.xml", kept by GlobalData): one row per feature, keyed by
// the feature number in decimal; its column "data1" is the player level at which the feature opens.
//
// The level at which `feature` opens: "data1" of its row read as a number (0 when absent), or -1
// when the table, or its row, is missing.
int featureOpenLevel(int feature);
