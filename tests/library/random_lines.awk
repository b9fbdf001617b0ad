# awk -v seed=N -v lines=M -f random_lines.awk: M lines of twelve numbers,
# the same for the same seed: small integers among short and 17-digit
# decimals, numbers near the ends of the 80-bit range and negative zeros;
# a line in three of ten has every z zero (lines in a plane: crossing and
# parallel), in two of ten every y and z zero (one line: collinear).
function number(r) {
  r = rand()
  if (r < 0.5) return int(rand() * 7) - 3
  if (r < 0.7) return sprintf("%.2f", rand() * 8 - 4)
  if (r < 0.9) return sprintf("%.17g", rand() * 2000 - 1000)
  if (r < 0.95) return sprintf("%de%d", int(rand() * 9) + 1, exponents[int(rand() * 6)])
  return "-0"
}
BEGIN {
  split("4000 -4000 300 2000 -4940 4931", e, " ")
  for (i = 0; i < 6; ++i) exponents[i] = e[i + 1]
  srand(seed)
  for (n = 0; n < lines; ++n) {
    shape = rand()
    line = ""
    for (i = 0; i < 12; ++i) {
      axis = i % 3
      flat = (shape < 0.3 && axis == 2) || (shape < 0.5 && shape >= 0.3 && axis > 0)
      line = line (i ? " " : "") (flat ? "0" : number())
    }
    print line
  }
}
