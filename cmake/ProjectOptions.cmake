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

# add_project_test(name source... LIBS lib...): one GoogleTest executable,
# strict warnings, registered with ctest.
find_package(GTest REQUIRED)
include(GoogleTest)
function(add_project_test name)
  cmake_parse_arguments(ARG "" "" "LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main
                        intersect3d::warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS "${ARG_LABELS}")
endfunction()
