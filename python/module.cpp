// The extension module intersect3d._core: the batch tool's answers over
// numpy arrays, the GIL released while they are made. The package's
// __init__.py shapes its arguments and results.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gmpxx.h>

#include "batch/batch_answer.h"
#include "batch/batch_line.h"
#include "batch/line_record.h"
#include "batch/record_fields.h"
#include "numbers/buffer_reading.h"
#include "numbers/decimal_separator.h"
#include "python/element_answers.h"

namespace py = pybind11;

namespace {

using TCodes = py::array_t<std::uint8_t>;
using TValues = py::array_t<Extended>;

TCoordinateColumns ColumnsOf(const py::array& a) {
  if (a.ndim() != 2 || a.shape(1) != 6) throw std::invalid_argument("columns of shape (n, 6)");
  TCoordinateColumns c;
  c.Data = static_cast<const char*>(a.data());
  c.RowStride = a.strides(0);
  c.ColumnStride = a.strides(1);
  const char kind = a.dtype().kind();
  if (kind == 'S')
    c.Width = static_cast<std::size_t>(a.itemsize());
  else if (kind != 'f' || a.itemsize() != sizeof(Extended))
    throw std::invalid_argument("longdouble or bytes columns");
  return c;
}

// Text from the program: UTF-8, undecodable bytes replaced rather than raised.
py::object Str(const std::string& s) {
  PyObject* o = PyUnicode_DecodeUTF8(s.data(), static_cast<Py_ssize_t>(s.size()), "replace");
  if (o == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(o);
}

py::list Indexed(const std::vector<TIndexedText>& texts) {
  py::list out;
  for (const TIndexedText& t : texts) out.append(py::make_tuple(t.Index, Str(t.Text)));
  return out;
}

// An integer of any size, through its bytes: int(str) stops at a few
// thousand digits, and exact coordinates have more.
py::object Integer(const mpz_class& z) {
  std::size_t count = 0;
  std::vector<unsigned char> bytes((mpz_sizeinbase(z.get_mpz_t(), 2) + 7) / 8 + 1);
  mpz_export(bytes.data(), &count, 1, 1, 1, 0, z.get_mpz_t());
  bytes.resize(count);
  py::object value =
      py::module_::import("builtins")
          .attr("int")
          .attr("from_bytes")(py::bytes(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                              "big");
  return sgn(z) < 0 ? py::object(-value) : value;
}

// The rationals' "n/d" texts as (index, numerator, denominator) of Python ints.
py::list Rationals(const std::vector<TIndexedText>& texts) {
  py::list out;
  for (const TIndexedText& t : texts) {
    const mpq_class q(t.Text);
    out.append(py::make_tuple(t.Index, Integer(q.get_num()), Integer(q.get_den())));
  }
  return out;
}

py::dict Answer(const py::array& first, const py::array& second, bool exact, bool distance,
                bool rationals, unsigned threads) {
  TElementInput input;
  input.First = ColumnsOf(first);
  input.Second = ColumnsOf(second);
  if (first.shape(0) != second.shape(0) || (input.First.Width == 0) != (input.Second.Width == 0))
    throw std::invalid_argument("columns of one length and one kind");
  const auto n = static_cast<py::ssize_t>(first.shape(0));
  input.Count = static_cast<std::size_t>(n);
  TElementOptions options;
  options.Exact = exact || rationals;
  options.Distance = distance;
  options.Rationals = rationals;
  options.Threads = threads;
  py::dict out;
  TElementColumns columns;
  const auto codes = [&](const char* name) {
    TCodes a(n);
    out[name] = a;
    return a.mutable_data();
  };
  const auto values = [&](const char* name, py::ssize_t width) {
    TValues a = width == 1 ? TValues(n) : TValues({n, width});
    out[name] = a;
    return a.mutable_data();
  };
  columns.Status = codes("status");
  columns.Code = codes("code");
  columns.Field = codes("field");
  columns.Kind = codes("kind");
  columns.Case = codes("case");
  columns.P = values("p", 3);
  columns.Q = values("q", 3);
  // The meeting point in p: a third fewer bytes to write, and it is told
  // apart by its kind and case when read.
  if (distance) {
    columns.Distance = values("distance", 1);
    columns.T = values("t", 1);
    columns.S = values("s", 1);
    columns.DistanceP = values("distance_p", 3);
    columns.DistanceQ = values("distance_q", 3);
  }
  if (options.Exact) {
    columns.Verdict = codes("verdict");
    columns.ExactKind = codes("exact_kind");
    columns.ExactCase = codes("exact_case");
  }
  {
    py::gil_scoped_release released;
    AnswerElements(input, options, columns);
  }
  out["messages"] = Indexed(columns.Messages);
  out["reasons"] = Indexed(columns.Reasons);
  out["exact_distances"] = Indexed(columns.ExactDistances);
  out["exact_p"] = Rationals(columns.ExactP);
  out["exact_q"] = Rationals(columns.ExactQ);
  out["exact_meeting"] = Rationals(columns.ExactMeeting);
  out["exact_squares"] = Rationals(columns.ExactSquares);
  return out;
}

py::list ExactTexts(const py::array_t<Extended, py::array::c_style | py::array::forcecast>& a) {
  py::list out;
  const Extended* v = a.data();
  for (py::ssize_t i = 0; i < a.size(); ++i) {
    const std::string s = ExactDecimalText(v[i]);
    out.append(py::bytes(s));
  }
  return out;
}

// The batch tool's split of one line (its newline already gone): how many
// fields, and the first twelve.
py::tuple SplitLine(const py::bytes& line) {
  std::string buffer = line;
  const std::size_t size = buffer.size();
  buffer.append(kReadPastText + 64, ' ');
  TBatchFields fields;
  SplitBatchFieldsInBuffer(std::string_view(buffer.data(), size), fields);
  py::list texts;
  for (std::size_t i = 0; i < fields.Count && i < fields.Texts.size(); ++i)
    texts.append(py::bytes(fields.Texts[i].data(), fields.Texts[i].size()));
  return py::make_tuple(fields.Count, texts);
}

}  // namespace

PYBIND11_MODULE(_core, m) {
  // The separator of every text the module reads and the exact layer rereads.
  SetDecimalSeparator('.');
  m.doc() = "The batch tool's answers over arrays; use the package intersect3d.";
  m.def("answer", &Answer, py::arg("first"), py::arg("second"), py::arg("exact"),
        py::arg("distance"), py::arg("rationals"), py::arg("threads"),
        "Answers rows of twelve coordinates (two (n, 6) arrays, longdouble or bytes) as the "
        "batch tool answers its lines; a dict of columns.");
  m.def("split_line", &SplitLine, py::arg("line"),
        "The batch tool's split of one line: (count of fields, the first twelve as bytes).");
  m.def(
      "field_count_message", [](std::size_t count) { return Str(FieldCountMessage(count)); },
      py::arg("count"), "The batch tool's message for a line of count fields, count != 12.");
  // The names of the codes column, as the batch tool's rows name them.
  py::list codeNames;
  codeNames.append("");
  for (int code = 0; code <= static_cast<int>(TLineErrorCode::LineTooLong); ++code)
    codeNames.append(std::string(ErrorCodeName(static_cast<TLineErrorCode>(code))));
  m.attr("error_codes") = codeNames;
  m.def("exact_texts", &ExactTexts, py::arg("values"),
        "The exact decimal text of each longdouble value, as bytes, in C order.");
}
