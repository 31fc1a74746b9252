# Installing the programs: into the programs' folder, reachable on PATH, with a menu entry each.

# kerfline_install_program(TARGET): the program into the programs' folder, and a relative link to
# it in the binaries' folder, so that it runs from PATH wherever the tree is installed. The link
# resolves to the real file, so the program still finds what sits beside it.
function(kerfline_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${KERFLINE_INSTALL_DIR})
  file(RELATIVE_PATH target_from_bin ${CMAKE_INSTALL_FULL_BINDIR}
       ${CMAKE_INSTALL_PREFIX}/${KERFLINE_INSTALL_DIR}/${target})
  set(link ${CMAKE_BINARY_DIR}/install-links/${target})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-links)
  file(CREATE_LINK ${target_from_bin} ${link} SYMBOLIC)
  install(FILES ${link} DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# kerfline_install_desktop_entry(TEMPLATE): a menu entry whose "@KERFLINE_PROGRAM_FOLDER@" becomes
# the programs' folder of the install being made, so that its Exec names the installed program for
# any --prefix; DESTDIR stays out of it, as a packager's staging folder must.
function(kerfline_install_desktop_entry template)
  get_filename_component(name ${template} NAME_WLE)
  set(stage ${CMAKE_BINARY_DIR}/install-entries)
  install(CODE "
    string(MD5 kerfline_stage_id \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    # A relative prefix is taken from the current folder, as the install itself takes it.
    get_filename_component(kerfline_prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
    set(KERFLINE_PROGRAM_FOLDER \"\${kerfline_prefix}/${KERFLINE_INSTALL_DIR}\")
    configure_file(\"${template}\" \"${stage}/\${kerfline_stage_id}/${name}\" @ONLY)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
         TYPE FILE FILES \"${stage}/\${kerfline_stage_id}/${name}\")
  ")
endfunction()
