# The Debian package of what cmake/install.cmake installs: `cpack -G DEB` in the build
# folder (dist/check-install.sh makes it and checks it with lintian). Its dependencies are
# the packages of the shared libraries that the programs and the module link, as
# dpkg-shlibdeps finds them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vyr)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the vyr developers")
set(CPACK_PACKAGE_CONTACT "vyr developers <vyr@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compact, dump, check and export Vyr to-do list data files")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The companion programs of the Vyr to-do list manager, a program of the
Windows 3.x days, for Linux. vyrtool, on the command line, compacts a
data file into a fresh one, dumps every block as text to recover data
from a damaged file, checks a file for damage and exports its records as
JSON, iCalendar and vCard. compact is the data file compaction utility,
in a window; setup is the product's installer, with a sample install set.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# What a package holds is stripped (the build's debugging information stays in the build).
set(CPACK_STRIP_FILES ON)
# The folders' and control files' modes as Debian has them, whatever the umask.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
