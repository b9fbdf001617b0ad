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
