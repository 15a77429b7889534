#pragma once

namespace testing_support {

// A small table with every value kind a shipped table uses (rows out of order, an escape, a
// list, text beyond the BMP): the property-list tests read it, and it seeds the fuzzer.
inline constexpr const char* kSamplePlistTable = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>1001</key>
  <dict><key>name</key><string>青峰剑</string><key>lv</key><integer>12</integer>
        <key>rate</key><real>0.25</real><key>on</key><true/><key>off</key><false/>
        <key>space</key><string> </string><key>text</key><string>3abc</string></dict>
  <!-- rows need not be in order -->
  <key>999</key>
  <dict><key>name</key><string>a &amp; b</string><key>list</key><array><string>x</string><integer>-4</integer></array></dict>
  <key>title</key><string>剑影 😀</string>
</dict>
</plist>
)";

}  // namespace testing_support
