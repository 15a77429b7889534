# The snapshot renderer draws with cairo and lays text out with pango (Debian packages of
# scripts/setup.sh, with the CJK font fonts-wqy-microhei).
find_package(PkgConfig REQUIRED)
pkg_check_modules(WUXIA_RENDER REQUIRED IMPORTED_TARGET GLOBAL cairo pangocairo fontconfig)
target_link_libraries(platform PRIVATE PkgConfig::WUXIA_RENDER)
