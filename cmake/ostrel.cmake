# Helpers shared by the layer folders.

# ostrel_layer(NAME DIR [DEPS ...]): a static library of every .cpp in DIR, plus
# the .cpp files of DIR/win32 in the Windows build and of DIR/headless in the
# native build. Files in those subfolders are the only ones that may touch the
# operating system directly.
function(ostrel_layer name dir)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(WIN32)
    file(GLOB os_sources CONFIGURE_DEPENDS ${dir}/win32/*.cpp)
  else()
    file(GLOB os_sources CONFIGURE_DEPENDS ${dir}/headless/*.cpp)
  endif()
  list(APPEND sources ${os_sources})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${L_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${L_DEPS})
  endif()
endfunction()
