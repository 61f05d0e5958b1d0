# snedar_core_library(NAME [DEPS lib...]): the static library of one core
# folder, made of every .cpp in it and linked to common and DEPS. A
# folder with no code yet gives an interface library with the same links, so
# the program and the tests can name every core library from the start.
function(snedar_core_library name)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC snedar_common ${L_DEPS})
    # The core has no Qt: nothing for moc.
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE snedar_common ${L_DEPS})
  endif()
endfunction()
