# Writes SITE/sw.js from TEMPLATE with the cache named after what the site holds.
set(hashed "")
foreach(file index.html manifest.webmanifest pellucorva.js pellucorva.wasm pellucorva.data)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashed ${hash})
endforeach()
string(SHA256 version "${hashed}")
string(SUBSTRING ${version} 0 16 PELLUCORVA_BUILD)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
