# Flags every target of the project shares.
#
# The kernel's results are defined to the last bit by the order of its
# operations: contraction into fused multiply-adds and value-changing
# optimisations must stay off.
add_compile_options(-ffp-contract=off -fno-fast-math)

# Debian's hardening, for every build and not only the package's (whose
# dpkg-buildflags give the same and which turns this off): fortified libc
# calls, a strong stack protector, PIE, and RELRO with BIND_NOW.
option(INTERSECT3D_HARDENING "Build with the distribution's hardening flags" ON)
if(INTERSECT3D_HARDENING)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  # Fortification needs the optimiser, and AddressSanitizer checks the same
  # calls in its own way and refuses to work beside it.
  if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*address")
    add_compile_options(
      "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  endif()
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()

add_library(intersect3d_warnings INTERFACE)
add_library(intersect3d::warnings ALIAS intersect3d_warnings)
target_compile_options(intersect3d_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual
  $<$<BOOL:${INTERSECT3D_WERROR}>:-Werror>)

# intersect3d_layer(target): makes the current folder a layer. Its headers are
# included as "<folder>/<name>.h", and the target's public include path holds
# that folder alone: a link to it stands in a directory of its own under the
# build tree. A layer thus reaches another layer's headers only by linking to
# its target, and an include that crosses the layering fails to build.
function(intersect3d_layer target)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${CMAKE_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
