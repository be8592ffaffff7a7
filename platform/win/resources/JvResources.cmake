# jv_add_resources(TARGET VERSION a.b.c.d [PRODUCT_VERSION a.b.c.d]
#                  [TEXTS Name=Value ...] [FILES type:name=path ...])
#
# Gives a program or loadable library its resources: the version block
# (file version VERSION, product version PRODUCT_VERSION or VERSION, and the
# named TEXTS such as InternalName or ProductName) and the FILES, each a
# resource of type bitmap, icon, cursor or menu named by a number (an id) or
# a text ("bitmap:GAME_LOGO=logo.bmp", "icon:128=hall.ico", "menu:313=bag.menu"
# with the menu in the text form of MenuResource.h); relative paths
# are taken from the calling folder. The build packs them into one container
# and adds it to the linked file as the section ".jvres" (not loaded into
# memory; the reader opens the file). Does nothing for a target that does
# not exist in this tree (the fuzz tree builds no programs).
function(jv_add_resources target)
  if(NOT TARGET ${target})
    return()
  endif()
  cmake_parse_arguments(R "" "VERSION;PRODUCT_VERSION" "TEXTS;FILES" ${ARGN})
  if(NOT R_VERSION)
    message(FATAL_ERROR "jv_add_resources(${target}): VERSION a.b.c.d is required")
  endif()
  if(R_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "jv_add_resources(${target}): unexpected ${R_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT R_PRODUCT_VERSION)
    set(R_PRODUCT_VERSION ${R_VERSION})
  endif()

  set(container ${CMAKE_CURRENT_BINARY_DIR}/${target}.jvres)
  set(arguments --output ${container} --version ${R_VERSION} --product-version ${R_PRODUCT_VERSION})
  foreach(text IN LISTS R_TEXTS)
    list(APPEND arguments --text "${text}")
  endforeach()
  set(inputs)
  foreach(file IN LISTS R_FILES)
    if(NOT file MATCHES "^(bitmap|icon|cursor|menu):([^=]+)=(.+)$")
      message(FATAL_ERROR "jv_add_resources(${target}): '${file}' is not type:name=path")
    endif()
    set(path ${CMAKE_MATCH_3})
    if(NOT IS_ABSOLUTE ${path})
      set(path ${CMAKE_CURRENT_SOURCE_DIR}/${path})
    endif()
    list(APPEND arguments "${CMAKE_MATCH_1}:${CMAKE_MATCH_2}=${path}")
    list(APPEND inputs ${path})
  endforeach()

  add_custom_command(OUTPUT ${container}
      COMMAND jv_rescomp ${arguments}
      DEPENDS jv_rescomp ${inputs}
      COMMENT "Packing the resources of ${target}"
      VERBATIM)
  add_custom_target(${target}_resources DEPENDS ${container})
  add_dependencies(${target} ${target}_resources)
  # A changed container relinks the target, so the section is never stale.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${container})
  add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_OBJCOPY} --add-section .jvres=${container}
              --set-section-flags .jvres=noload,readonly $<TARGET_FILE:${target}>
      VERBATIM)
endfunction()
