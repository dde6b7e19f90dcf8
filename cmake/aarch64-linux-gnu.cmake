# Cross build for 64-bit ARM, the phones' processor, with Debian's aarch64-linux-gnu compiler
# and the arm64 (multiarch) libraries under /usr/lib/aarch64-linux-gnu. Tests and scripted
# sessions run under qemu-aarch64, which finds the arm64 loader and libraries in their
# multiarch places.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)

# Libraries and headers come from the multiarch folders only, never the build machine's own.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig:${CMAKE_CURRENT_LIST_DIR}/arm64-pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The physics library comes from scripts/arm64-box2d, built without fused multiply-adds as the
# game is: Debian's arm64 build of it fuses them and plays a match differently from x86-64.
set(tablefootball_box2d "${CMAKE_CURRENT_LIST_DIR}/../build/arm64-box2d")
if(NOT DEFINED ENV{TABLEFOOTBALL_BUILDING_BOX2D})
  if(NOT EXISTS "${tablefootball_box2d}/lib/cmake/box2d/box2dConfig.cmake")
    message(FATAL_ERROR "the arm64 physics library is not built: run scripts/arm64-box2d first")
  endif()
  set(box2d_DIR "${tablefootball_box2d}/lib/cmake/box2d" CACHE PATH "" FORCE)
endif()
