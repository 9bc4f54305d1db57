# The browser build (Emscripten): no threads, exceptions on in every target, and the host's
# header-only libraries seen through links, since the Emscripten sysroot hides the host's
# include directory (adding that whole directory would mix the host's C library in).

# Emscripten's linker runs Node scripts that need Debian's Node modules (acorn, …).
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# Optimised across the whole program at the link: about 23 KB less of the first download
# (gzip), which a phone waits for.
add_compile_options(-flto)
add_link_options(-flto)

# <coroutine> for a libc++ that has only <experimental/coroutine>; its compiler then warns at
# every coroutine that it reads the experimental names.
include_directories(SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)

set(PELLUCORVA_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
foreach(header nlohmann/json.hpp stb/stb_truetype.h)
  get_filename_component(folder ${header} DIRECTORY)
  find_path(PELLUCORVA_HOST_${folder} ${header} PATHS /usr/include /usr/local/include
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(MAKE_DIRECTORY ${PELLUCORVA_HOST_HEADERS})
  file(CREATE_LINK ${PELLUCORVA_HOST_${folder}}/${folder} ${PELLUCORVA_HOST_HEADERS}/${folder}
       SYMBOLIC)
endforeach()
include_directories(SYSTEM ${PELLUCORVA_HOST_HEADERS})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
