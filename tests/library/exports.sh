#!/usr/bin/env bash
# exports.sh LIBRARY MAJOR: the shared library's dynamic symbols are the
# public API alone (namespace intersect3d: its functions, and its exception
# classes' type information and virtual tables), every function the headers
# declare among them, under the version node INTERSECT3D_1; its SONAME
# carries the major version.
set -euo pipefail
library=$1 major=$2

soname=$(readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = "libintersect3d.so.$major" ] ||
  { echo "SONAME is '$soname', not libintersect3d.so.$major"; exit 1; }

symbols=$(nm -D --defined-only "$library" | awk '{ print $3 }' | sed 's/@@INTERSECT3D_1$//' |
  c++filt | sort -u)
outside=$(grep -Ev '^(intersect3d::|typeinfo for intersect3d::|typeinfo name for intersect3d::|vtable for intersect3d::)' <<<"$symbols" |
  grep -v '^INTERSECT3D_1$' || true)
if [ -n "$outside" ]; then
  echo "exported beside the public API:"
  echo "$outside"
  exit 1
fi
unversioned=$(nm -D --defined-only "$library" | grep -v ' A ' | grep -cv '@@INTERSECT3D_1$' || true)
[ "$unversioned" -eq 0 ] || { echo "$unversioned symbols outside the version node INTERSECT3D_1"; exit 1; }

missing=0
for name in Intersect TryIntersect SegmentDistance TrySegmentDistance AnswerDistance \
  TryAnswerDistance StrToFloat TryStrToFloat FloatToStr FloatToRoundTripStr ReadSegments \
  ResultLine LocaleSeparator ExactOpinion FaultMessage; do
  grep -Eq "^intersect3d::$name(\[abi:cxx11\])?\(" <<<"$symbols" ||
    { echo "not exported: intersect3d::$name"; missing=1; }
done
for class in Exception EMathError EOverflow EZeroDivide EInvalidOp EConvertError; do
  grep -qx "typeinfo for intersect3d::$class" <<<"$symbols" ||
    { echo "not exported: the type information of intersect3d::$class"; missing=1; }
done
[ "$missing" -eq 0 ] || exit 1
echo "$(wc -l <<<"$symbols") symbols, all of namespace intersect3d, SONAME $soname"
