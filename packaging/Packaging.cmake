# Desktop integration and Debian packages of the two deliverables.
#
# Every install() rule in the tree names its COMPONENT: `recallpad` (the trainer with its system
# folder share/recallpad) or `keeperpage` (the password page's library, host and service unit).
# CPack turns each component into one .deb; tools/package.sh builds them and checks that no file
# was installed outside a component.

set(RP_APP_ID org.example.recallpad)
set(RP_DEB_MAINTAINER "Veltrane Packaging <packages@example.org>")
set(RP_DEB_REVISION 1)
set(RP_DEB_VERSION "${PROJECT_VERSION}-${RP_DEB_REVISION}")
set(rp_pkg_dir ${CMAKE_CURRENT_LIST_DIR})
set(rp_pkg_out ${CMAKE_BINARY_DIR}/packaging)

# --- recallpad: the program's desktop integration --------------------------------------------
install(FILES ${rp_pkg_dir}/${RP_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT recallpad)
install(FILES ${rp_pkg_dir}/${RP_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT recallpad)

# Manual pages and Debian's changelog go in compressed, as Debian policy wants them; -n keeps the
# archives byte-identical from build to build.
find_program(RP_GZIP gzip REQUIRED)
function(rp_gzip_file source target)
  add_custom_command(OUTPUT ${target}
    COMMAND ${RP_GZIP} -9n -c ${source} > ${target}
    DEPENDS ${source} VERBATIM)
endfunction()

configure_file(${rp_pkg_dir}/changelog.in ${rp_pkg_out}/changelog.Debian @ONLY)
rp_gzip_file(${rp_pkg_out}/changelog.Debian ${rp_pkg_out}/changelog.Debian.gz)
set(rp_pkg_generated ${rp_pkg_out}/changelog.Debian.gz)

file(GLOB rp_manpages CONFIGURE_DEPENDS ${rp_pkg_dir}/man/*.[1-9])
foreach(page IN LISTS rp_manpages)
  get_filename_component(name ${page} NAME)
  string(REGEX REPLACE ".*\\.([1-9])$" "\\1" section ${name})
  rp_gzip_file(${page} ${rp_pkg_out}/${name}.gz)
  list(APPEND rp_pkg_generated ${rp_pkg_out}/${name}.gz)
  # keeperpage's pages are named after it; everything else documents the trainer.
  if(name MATCHES "^keeperpage")
    set(component keeperpage)
  else()
    set(component recallpad)
  endif()
  install(FILES ${rp_pkg_out}/${name}.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT ${component})
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${rp_pkg_generated})

# Each package carries its own copyright file and changelog in /usr/share/doc/<package>, and the
# lintian overrides it justifies in packaging/lintian/<package>.
foreach(component recallpad keeperpage)
  install(FILES ${rp_pkg_dir}/copyright ${rp_pkg_out}/changelog.Debian.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${component} COMPONENT ${component})
  install(FILES ${rp_pkg_dir}/lintian/${component}
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides COMPONENT ${component})
endforeach()

# Packages keep support.conf in /etc, where dpkg keeps an administrator's edits across upgrades;
# the system folder then holds a link to it, so the program reads it where it always does. These
# rules run after the support folder's own, which installed the file into the system folder.
option(RECALLPAD_SUPPORT_CONF_IN_SYSCONFDIR
       "Install support.conf to <sysconfdir>/recallpad with a link in the system folder" OFF)
set(RP_SUPPORT_CONF_ETC ${CMAKE_INSTALL_FULL_SYSCONFDIR}/recallpad/support.conf)
if(RECALLPAD_SUPPORT_CONF_IN_SYSCONFDIR)
  install(CODE "
    set(data \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/recallpad/support.conf\")
    set(etc \"\$ENV{DESTDIR}${RP_SUPPORT_CONF_ETC}\")
    if(IS_SYMLINK \"\${data}\")
      # An earlier install made the link; the support rule has just written through it.
      message(STATUS \"Up-to-date: \${data} -> ${RP_SUPPORT_CONF_ETC}\")
    elseif(NOT EXISTS \"\${data}\")
      message(FATAL_ERROR \"support.conf was not installed into the system folder: \${data}\")
    else()
      get_filename_component(etc_dir \"\${etc}\" DIRECTORY)
      file(MAKE_DIRECTORY \"\${etc_dir}\")
      file(RENAME \"\${data}\" \"\${etc}\")
      file(CREATE_LINK \"${RP_SUPPORT_CONF_ETC}\" \"\${data}\" SYMBOLIC)
      message(STATUS \"Moved to: \${etc}, linked from the system folder\")
    endif()
  " COMPONENT recallpad)
  set(rp_recallpad_conffiles ${rp_pkg_out}/recallpad/conffiles)
  file(WRITE ${rp_recallpad_conffiles} "${RP_SUPPORT_CONF_ETC}\n")
endif()

# The administrators' notes on keeperpage (checked for by tools/ci.d/packages.sh).
if(EXISTS ${PROJECT_SOURCE_DIR}/keeperpage/README.md)
  install(FILES ${PROJECT_SOURCE_DIR}/keeperpage/README.md
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/keeperpage COMPONENT keeperpage)
endif()

# What the packages hold, so tools/package.sh builds just that (no tests, no benchmarks). A new
# installed file that is made at build time adds its target here; the package build stops with
# "file INSTALL cannot find" when one is missing.
add_custom_target(package_payload)
foreach(target recallpad recallpad_data logo_movie recallpad_http_module
               recallpad_journal_sqlite_module
               recallpad_journal_charts keeperpage keeperpage-host packaging_files)
  if(TARGET ${target})
    add_dependencies(package_payload ${target})
  endif()
endforeach()

# --- CPack: one Debian package per component -------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME recallpad)
set(CPACK_PACKAGE_VENDOR Veltrane)
set(CPACK_PACKAGE_CONTACT "${RP_DEB_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL recallpad keeperpage)
set(CPACK_COMPONENTS_GROUPING IGNORE)

# Each package's description below starts with its own synopsis line; an empty project-wide
# summary keeps CPack from putting the project's description in front of it.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${RP_DEB_REVISION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RP_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SOURCE recallpad)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/recallpad/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_RECALLPAD_PACKAGE_NAME recallpad)
set(CPACK_DEBIAN_RECALLPAD_PACKAGE_SECTION education)
if(rp_recallpad_conffiles)
  set(CPACK_DEBIAN_RECALLPAD_PACKAGE_CONTROL_EXTRA ${rp_recallpad_conffiles})
endif()
# Qt finds the Japanese, rounded and Arial-metric faces through fontconfig at run time, and loads
# the SQLite driver of the training journal as a plugin, so no library dependency names them.
# Qt SQL and Qt Charts come in through the journal's modules (<libdir>/recallpad), which
# dpkg-shlibdeps reads like the program. libcurl is loaded by name when the first report is
# mailed, so nothing links it either.
set(CPACK_DEBIAN_RECALLPAD_PACKAGE_DEPENDS
    "fonts-noto-cjk, fonts-motoya-l-maruberi, fonts-liberation2, libqt6sql6-sqlite, libcurl4")
# xdg-open hands the tutorial page and the support site to the browser.
set(CPACK_DEBIAN_RECALLPAD_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_RECALLPAD_DESCRIPTION
    "flash-memory trainer with a Japanese user interface
RecallPad flashes a random string of digits, letters or both for 0.01 to 60
seconds, hides it, and lets you type it back from memory, optionally in
reverse. It judges each answer and keeps the score, the accuracy and the
answer times, runs automatic series of 2 to 500 problems, prints its results
and explains every control in a help window. A training journal on the
user's own disk keeps every answer, shows progress by day, the positions of a
string most often forgotten and the true display times, and exports CSV.")

set(CPACK_DEBIAN_KEEPERPAGE_PACKAGE_NAME keeperpage)
set(CPACK_DEBIAN_KEEPERPAGE_PACKAGE_SECTION web)
# keeperpage.conf is the administrator's; the maintainer scripts register the library and look
# after the service unit (packaging/debian/keeperpage/).
set(CPACK_DEBIAN_KEEPERPAGE_PACKAGE_CONTROL_EXTRA
    ${rp_pkg_dir}/debian/keeperpage/conffiles ${rp_pkg_dir}/debian/keeperpage/postinst
    ${rp_pkg_dir}/debian/keeperpage/prerm ${rp_pkg_dir}/debian/keeperpage/postrm)
set(CPACK_DEBIAN_KEEPERPAGE_DESCRIPTION
    "administrator's password page for the RecallPad support site
keeperpage serves a small page to a web browser: a password gate for the
administrator that opens the support site when the right password is given
and hides itself after three wrong ones. The package holds the page's
library, the HTTP host serving it on the loopback interface and a systemd
unit that runs the host as an unprivileged user.")

include(CPack)
