# The start-up check compares the installed images with their byte sizes. The table
# is written from the files themselves, so it can never disagree with what ships;
# a changed image re-runs the configure step and the table follows.
set(MARKVELL_RESOURCE_IMAGES
  zero_new.png one_new.png two_new.png three_new.png four_new.png
  five_new.png six_new.png seven_new.png eight_new.png nine_new.png
  variant_filled.png markvell-splash.jpg markvell-icon.png digit_model.yml.gz)

set(_rows "")
foreach(name IN LISTS MARKVELL_RESOURCE_IMAGES)
  set(path ${CMAKE_SOURCE_DIR}/images/${name})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "Installed image missing from the source tree: ${path}")
  endif()
  file(SIZE ${path} size)
  string(APPEND _rows "    {QStringLiteral(\"${name}\"), ${size}},\n")
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
endforeach()
set(MARKVELL_RESOURCE_IMAGE_ROWS "${_rows}")
configure_file(${CMAKE_SOURCE_DIR}/images/ResourceImageTable.h.in
               ${CMAKE_BINARY_DIR}/generated/images/ResourceImageTable.h @ONLY)
