# Writes site.js into the built page's folder: every file the page loads, with its size and
# SHA-256, and the version they make together (the first 16 digits of the SHA-256 of the
# list), for the page (which checks the program's files' sizes as it loads them) and its
# service worker (which caches one version whole, checked).
#   cmake -DSITE=DIR -DFILES=a,b,c -P site_list.cmake
string(REPLACE "," ";" files "${FILES}")
set(entries "")
set(listing "")
foreach(name IN LISTS files)
  file(SHA256 "${SITE}/${name}" sha256)
  file(SIZE "${SITE}/${name}" size)
  string(APPEND entries "    '${name}': { size: ${size}, sha256: '${sha256}' },\n")
  string(APPEND listing "${name} ${size} ${sha256}\n")
endforeach()
string(SHA256 version "${listing}")
string(SUBSTRING "${version}" 0 16 version)
file(WRITE "${SITE}/site.js.new"
  "// Written by the build (src/frontend/web/site_list.cmake): the page's files, their sizes and\n"
  "// SHA-256, and the version they make together.\n"
  "self.quillSite = {\n  version: '${version}',\n  files: {\n${entries}  },\n};\n")
file(RENAME "${SITE}/site.js.new" "${SITE}/site.js")
