# The site that ./play --web serves: the program (js, wasm, packed assets), the assets fetched
# after the first frame, and our page, its manifest, icons and service worker. The worker's
# cache is named after the build's contents and knows each file's hash, so a new build
# replaces the old offline copy, an unchanged one keeps it, and a copy never mixes two builds.
set(PELLUCORVA_SITE ${CMAKE_BINARY_DIR}/site)
set_target_properties(pellucorva PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PELLUCORVA_SITE})

set(page_files index.html manifest.webmanifest icon-192.png icon-512.png)
foreach(file ${page_files})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${file} ${PELLUCORVA_SITE}/${file} COPYONLY)
endforeach()
set(kept_files ${page_files} pellucorva.js pellucorva.wasm pellucorva.data)
foreach(late ${PELLUCORVA_LATE_ASSETS})
  configure_file(${PROJECT_SOURCE_DIR}/assets/${late} ${PELLUCORVA_SITE}/assets/${late} COPYONLY)
  list(APPEND kept_files assets/${late})
endforeach()
# One argument for the script: the list with another separator.
list(JOIN kept_files "|" kept_list)

# Stamped again whenever the program or a file of the page changes.
list(TRANSFORM kept_files PREPEND ${PELLUCORVA_SITE}/ OUTPUT_VARIABLE kept_paths)
list(FILTER kept_paths EXCLUDE REGEX "pellucorva\\.(js|wasm|data)$")
add_custom_command(OUTPUT ${PELLUCORVA_SITE}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${PELLUCORVA_SITE} -DTEMPLATE=${CMAKE_CURRENT_LIST_DIR}/sw.js
          -DFILES=${kept_list}
          -P ${CMAKE_CURRENT_LIST_DIR}/StampWorker.cmake
  DEPENDS pellucorva ${kept_paths} ${CMAKE_CURRENT_LIST_DIR}/sw.js
          ${CMAKE_CURRENT_LIST_DIR}/StampWorker.cmake
  VERBATIM)
add_custom_target(pellucorva_site ALL DEPENDS ${PELLUCORVA_SITE}/sw.js)
