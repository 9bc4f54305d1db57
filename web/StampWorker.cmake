# Writes SITE/sw.js from TEMPLATE: the cache named after what the site holds, and the SHA-256
# of each of FILES ("a|b|c"), which the worker checks every response it keeps against.
string(REPLACE "|" ";" FILES "${FILES}")
set(hashed "")
set(entries "")
foreach(file ${FILES})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashed ${hash})
  string(APPEND entries "  '${file}': '${hash}',\n")
endforeach()
string(SHA256 version "${hashed}")
string(SUBSTRING ${version} 0 16 PELLUCORVA_BUILD)
set(PELLUCORVA_FILES "{\n${entries}}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
