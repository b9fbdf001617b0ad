# Flags every target of the project shares.
#
# The kernel's results are defined to the last bit by the order of its
# operations: contraction into fused multiply-adds and value-changing
# optimisations must stay off.
add_compile_options(-ffp-contract=off -fno-fast-math)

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
