# Writes the service worker of one build of the site: the build's id is a hash of every file
# it caches, so any change to the game or the page makes a new cache, and an unchanged build
# keeps its cache. Run as `cmake -DSITE=... -DTEMPLATE=... -DOUTPUT=... -P` after the site is
# complete.
file(GLOB_RECURSE site_files RELATIVE "${SITE}" "${SITE}/*")
list(REMOVE_ITEM site_files service-worker.js)
list(SORT site_files)
set(hashes "")
set(quoted "'./'")
foreach(name IN LISTS site_files)
  file(SHA256 "${SITE}/${name}" hash)
  string(APPEND hashes "${name} ${hash}\n")
  string(APPEND quoted ", '${name}'")
endforeach()
string(SHA256 build_hash "${hashes}")
string(SUBSTRING "${build_hash}" 0 16 BUILD_ID)
set(FILES "${quoted}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
