# The site that ./play --web serves: the program (js, wasm, packed assets) and our page, its
# manifest, icons and service worker. The worker's cache is named after the build's contents,
# so a new build replaces the old offline copy and an unchanged one keeps it.
set(PELLUCORVA_SITE ${CMAKE_BINARY_DIR}/site)
set_target_properties(pellucorva PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PELLUCORVA_SITE})

set(page_files index.html manifest.webmanifest icon-192.png icon-512.png)
foreach(file ${page_files})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${file} ${PELLUCORVA_SITE}/${file} COPYONLY)
endforeach()

add_custom_command(TARGET pellucorva POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSITE=${PELLUCORVA_SITE} -DTEMPLATE=${CMAKE_CURRENT_LIST_DIR}/sw.js
          -P ${CMAKE_CURRENT_LIST_DIR}/StampWorker.cmake
  VERBATIM)
