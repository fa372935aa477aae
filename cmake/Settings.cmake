# One interface target carries the compile settings every target shares.
add_library(velmoran_settings INTERFACE)
target_compile_features(velmoran_settings INTERFACE cxx_std_20)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
target_compile_options(velmoran_settings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
  -Wunused -Woverloaded-virtual -Wformat=2)
target_compile_definitions(velmoran_settings INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CONTEXTLESS_CONNECT)
if(VELMORAN_FUZZ)
  target_compile_options(velmoran_settings INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(velmoran_settings INTERFACE -fsanitize=address,undefined)
endif()
if(VELMORAN_SANITIZE)
  target_compile_options(velmoran_settings INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(velmoran_settings INTERFACE -fsanitize=address,undefined)
endif()
