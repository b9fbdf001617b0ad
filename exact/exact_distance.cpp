#include "exact/exact_distance.h"

#include <cmath>

#include "exact/exact_decimal.h"
#include "exact/exact_digits.h"
#include "exact/exact_line.h"
#include "numbers/number_text.h"

namespace {

TExactPoint Sub(const TExactPoint& u, const TExactPoint& v) {
  return {u.X - v.X, u.Y - v.Y, u.Z - v.Z};
}

mpq_class Dot(const TExactPoint& u, const TExactPoint& v) {
  return u.X * v.X + u.Y * v.Y + u.Z * v.Z;
}

TExactPoint Cross(const TExactPoint& u, const TExactPoint& v) {
  return {u.Y * v.Z - u.Z * v.Y, u.Z * v.X - u.X * v.Z, u.X * v.Y - u.Y * v.X};
}

// num / den clamped to [0, 1], den > 0.
mpq_class Clamped(const mpq_class& num, const mpq_class& den) {
  if (sgn(num) <= 0) return 0;
  if (num >= den) return 1;
  return num / den;
}

TExactPoint At(const TExactSegment& S, const TExactPoint& d, const mpq_class& t) {
  if (sgn(t) == 0) return S.A;
  if (t == 1) return S.B;
  return {S.A.X + t * d.X, S.A.Y + t * d.Y, S.A.Z + t * d.Z};
}

}  // namespace

TExactDistance ExactSegmentDistance(const TExactSegment& S1, const TExactSegment& S2) {
  // The kernel's steps, each exact: the closest points of the lines,
  // clamped, the other parameter solved for a clamped one; parallel lines
  // start from t = 0, which leaves the smallest t of the closest pairs.
  const TExactPoint d1 = Sub(S1.B, S1.A);
  const TExactPoint d2 = Sub(S2.B, S2.A);
  const TExactPoint w = Sub(S2.A, S1.A);
  const mpq_class a = Dot(d1, d1);
  const mpq_class e = Dot(d2, d2);
  const mpq_class g = Dot(d2, w);
  mpq_class t = 0;
  mpq_class s = 0;
  if (sgn(a) == 0) {
    if (sgn(e) != 0) s = Clamped(-g, e);
  } else if (sgn(e) == 0) {
    t = Clamped(Dot(d1, w), a);
  } else {
    const TExactPoint n = Cross(d1, d2);
    const mpq_class nn = Dot(n, n);
    if (sgn(nn) != 0) t = Clamped(Dot(Cross(w, d2), n), nn);
    const mpq_class sNum = t * Dot(d1, d2) - g;
    if (sgn(sNum) < 0) {
      t = Clamped(Dot(d1, w), a);
    } else if (sNum > e) {
      s = 1;
      t = Clamped(Dot(d1, Sub(S2.B, S1.A)), a);
    } else {
      s = sNum / e;
    }
  }
  TExactDistance r;
  r.P = At(S1, d1, t);
  r.Q = At(S2, d2, s);
  const TExactPoint v = Sub(r.P, r.Q);
  r.Square = Dot(v, v);
  r.T = t;
  r.S = s;
  return r;
}

TExactDistance ExactSegmentDistanceTexts(const std::array<std::string_view, 12>& texts,
                                         char separator) {
  // On the integers the numbers become times 10^-Bottom: integer
  // arithmetic up to the quotients, then the points and the square scaled
  // back. The parameters are the same either way.
  const TExactLine line = ReadExactLine(texts, separator);
  auto scaled = [&](const TExactDecimal& d) {
    mpz_class x = d.Digits;
    if (!d.IsZero()) TimesPowerOf10(x, d.Exponent - line.Bottom);
    return mpq_class(x);
  };
  TExactPoint e[4];
  for (size_t i = 0; i < 4; ++i)
    e[i] = {scaled(line.Numbers[3 * i]), scaled(line.Numbers[3 * i + 1]),
            scaled(line.Numbers[3 * i + 2])};
  TExactDistance r = ExactSegmentDistance({e[0], e[1]}, {e[2], e[3]});
  if (line.Bottom == 0) return r;
  mpz_class power = 1;
  TimesPowerOf10(power, -line.Bottom);
  const mpq_class unit(1, power);
  for (TExactPoint* p : {&r.P, &r.Q}) {
    p->X *= unit;
    p->Y *= unit;
    p->Z *= unit;
  }
  r.Square *= unit * unit;
  return r;
}

TDecimal15 ExactRootTo15Digits(const mpq_class& square) {
  const mpz_class& n = square.get_num();
  const mpz_class& d = square.get_den();
  // log10 of the root is half that of the square, within a bit of half the
  // difference of the bit lengths; the loop corrects it a place at a time.
  const long bits = static_cast<long>(mpz_sizeinbase(n.get_mpz_t(), 2)) -
                    static_cast<long>(mpz_sizeinbase(d.get_mpz_t(), 2));
  long exponent = static_cast<long>(std::floor(static_cast<double>(bits) * 0.15051499783199060));
  mpz_class num;
  mpz_class den;
  mpz_class root;
  while (true) {
    // root = floor(sqrt(num / den)) = floor(sqrt(square) * 10^(14 - exponent)):
    // the root of the floor of a quotient is the floor of the root.
    const long s = 14 - exponent;
    num = n;
    den = d;
    if (s >= 0)
      TimesPowerOf10(num, 2 * s);
    else
      TimesPowerOf10(den, -2 * s);
    mpz_fdiv_q(root.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
    mpz_sqrt(root.get_mpz_t(), root.get_mpz_t());
    if (cmp(root, 1000000000000000UL) >= 0) {
      ++exponent;
      continue;
    }
    if (cmp(root, 100000000000000UL) < 0) {
      --exponent;
      continue;
    }
    // The root against root + 1/2: 4*num against (2*root + 1)^2 * den.
    mpz_class half = 2 * root + 1;
    half = half * half * den;
    const int above = cmp(4 * num, half);
    if (above > 0 || (above == 0 && mpz_odd_p(root.get_mpz_t()))) ++root;
    // Fifteen digits or 10^15: a rational RoundExactTo15Digits keeps as it is.
    mpq_class rounded(root);
    mpz_class power = 1;
    if (s >= 0) {
      TimesPowerOf10(power, s);
      rounded /= power;
    } else {
      TimesPowerOf10(power, -s);
      rounded *= power;
    }
    return RoundExactTo15Digits(rounded);
  }
}

std::string ExactRootToStr(const mpq_class& square, char separator) {
  if (sgn(square) == 0) return "0";
  return Decimal15ToStr(ExactRootTo15Digits(square), separator);
}
