#!/usr/bin/env python3
"""The README's benchmark figures: a table of ratios and a small chart.

Reads the JSON of the native benchmarks (Google Benchmark's --benchmark_out)
and of bench/conversions.sh, writes the table between the README's figure
markers and the chart as an SVG picture. Python's standard library only.

    bench/figures.py NATIVE_JSON CONVERSIONS_JSON README SVG

Each row of ROWS is one figure: add a line there for a new benchmark.
"""
import json
import re
import sys
from dataclasses import dataclass
from typing import Callable, Optional

BEGIN = "<!-- benchmark figures: begin (bench/figures.sh writes this table) -->"
END = "<!-- benchmark figures: end -->"


class Runs:
    """The native benchmarks by name: the median of the repetitions where there
    are several, else the one run. Names are taken without Google Benchmark's
    suffixes for settings (min_time, iterations, manual_time, real_time)."""

    def __init__(self, document: dict):
        self.by_name: dict[str, dict] = {}
        self.context: dict = document.get("context", {})
        self.repetitions = max([int(r.get("repetitions", 1)) for r in document.get("benchmarks", [])] or [1])
        self.labels: dict[str, str] = {}
        singles: dict[str, dict] = {}
        for run in document.get("benchmarks", []):
            name = re.sub(r"/(min_time:[^/]*|iterations:[^/]*|manual_time|real_time)", "", run["run_name"])
            if run.get("label"):
                self.labels.setdefault(name, run["label"])
            if run.get("run_type") == "aggregate":
                if run.get("aggregate_name") == "median":
                    self.by_name[name] = run
            else:
                singles.setdefault(name, run)
        for name, run in singles.items():
            self.by_name.setdefault(name, run)

    def label_of(self, name_end: str) -> str:
        """The label of the first benchmark whose name ends so, "?" if none has one."""
        return next((label for name, label in self.labels.items() if name.endswith(name_end)), "?")

    def get(self, name: str) -> dict:
        if name not in self.by_name:
            raise KeyError(f"no benchmark {name} in the native JSON")
        return self.by_name[name]


@dataclass
class Sources:
    native: Runs
    conversions: dict


# How a row's ratio is found.
Measure = Callable[[Sources], float]


def Counter(name: str, counter: str) -> Measure:
    """A counter that the benchmark reports itself (a ratio measured in its run)."""
    return lambda s: float(s.native.get(name)[counter])


def Seconds(run: dict) -> float:
    return float(run["real_time"]) * {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[run.get("time_unit", "ns")]


def TimeRatio(name: str, baseline: str) -> Measure:
    """The benchmark's time over that of a baseline benchmark of the same run."""
    return lambda s: Seconds(s.native.get(name)) / Seconds(s.native.get(baseline))


def Conversion(key: str) -> Measure:
    """A ratio of bench/conversions.sh."""
    return lambda s: float(s.conversions["ratios"][key])


SPEED = "speed / memcpy of the output"
TIME_MEMCPY = "time / memcpy of the data"
PLAIN = "time / plain read-and-write of the same bytes"
MEMMEM = "speed / memmem's"


@dataclass
class Row:
    area: str
    what: str
    measure: Measure
    meaning: str
    goal: Optional[float] = None  # None: no goal, shown for reference
    higher_is_better: bool = False
    # The most the row's work can reach on the machine, where there is such a
    # measure: for decoding, the speed of only reading its text, against the
    # same memcpy.
    bound: Optional[Measure] = None

    def met(self, value: float) -> str:
        if self.goal is None:
            return ""
        ok = value >= self.goal if self.higher_is_better else value <= self.goal
        return "yes" if ok else "no"

    def goal_text(self) -> str:
        if self.goal is None:
            return ""
        return ("at least " if self.higher_is_better else "at most ") + f"{self.goal:g}"


def Speed(what: str, name: str, goal: Optional[float] = None) -> Row:
    bound = Counter(name, "reading_vs_memcpy") if name.startswith("BM_HexDecode/") else None
    return Row("codec", what, Counter(name, "speed_vs_memcpy"), SPEED, goal, higher_is_better=True,
               bound=bound)


ROWS = [
    Speed("decode, no separators", "BM_HexDecode/clean/chosen", 0.8),
    Speed("decode, one blank between bytes", "BM_HexDecode/blank_between_bytes/chosen", 0.5),
    Speed("decode, lines of 60 digits, LF", "BM_HexDecode/lines_60_digits_LF/chosen", 0.8),
    Speed("decode, lines of 60 digits, CRLF", "BM_HexDecode/lines_60_digits_CRLF/chosen", 0.8),
    Speed("decode, 16 blank-separated bytes a line, CRLF",
          "BM_HexDecode/16_bytes_a_line_blanks_CRLF/chosen", 0.5),
    Row("codec", "decode, no separators", Counter("BM_HexDecode/clean/chosen", "speed_vs_memcpy_of_input"),
        "speed / memcpy of the input text", higher_is_better=True),
    Row("codec", "decode, one blank between bytes",
        Counter("BM_HexDecode/blank_between_bytes/chosen", "speed_vs_memcpy_of_input"),
        "speed / memcpy of the input text", higher_is_better=True),
    Speed("decode, one blank between bytes, SSSE3 decoder", "BM_HexDecode/blank_between_bytes/ssse3"),
    Speed("decode, one blank between bytes, SSE2 baseline", "BM_HexDecode/blank_between_bytes/baseline"),
    Speed("encode", "BM_HexEncode/fast"),
    Row("conversions", "basenc --base16 round trip over TamloFileToHex + TamloToFile, 64 MiB",
        Conversion("basenc_over_ostrel"), "speed / basenc's (native)", 4, higher_is_better=True),
    Row("conversions", "TamloFileToHex, 64 MiB", Conversion("TamloFileToHex_over_plain"), PLAIN),
    Row("conversions", "TamloToFile, 64 MiB", Conversion("TamloToFile_over_plain"), PLAIN),
    Row("conversions", "TamloToFile, 64 MiB, a blank between bytes",
        Conversion("TamloToFile_blanks_over_plain"), PLAIN, 1.5),
    Row("load/save", "LoadFromStream, 256 MiB",
        Counter("BM_FileIo_LoadFromStream_256MiB/fresh:0", "vs_memcpy"), TIME_MEMCPY),
    Row("load/save", "SaveToStream, 256 MiB",
        Counter("BM_FileIo_SaveToStream_256MiB", "vs_memcpy"), TIME_MEMCPY),
    Row("paint", "full window with 256 MiB of data",
        TimeRatio("BM_PaintFullWindow/268435456", "BM_PaintFullWindow/1024"),
        "time / the same with 1 KiB"),
    Row("typing", "a digit at the start of 64 MiB, insert mode",
        TimeRatio("BM_TypeInsertAtStart", "BM_memmove_Tail64MiB"), "time / memmove of the tail"),
    # memmem's time over the search's: the search's speed as a share of memmem's.
    Row("search", "hex bytes in 64 MiB of random bytes",
        TimeRatio("BM_memmem_binary", "BM_find_hex_binary"), MEMMEM, 0.5, higher_is_better=True),
    Row("search", "hex bytes with ?? in 64 MiB of random bytes",
        TimeRatio("BM_memmem_binary", "BM_find_hex_wildcards_binary"), MEMMEM, 0.25,
        higher_is_better=True),
    Row("search", "text, match case, in 64 MiB of text",
        TimeRatio("BM_memmem_text", "BM_find_text_case_text"), MEMMEM, higher_is_better=True),
    Row("search", "text, any case, in 64 MiB of text",
        TimeRatio("BM_memmem_text", "BM_find_text_nocase_text"), MEMMEM, higher_is_better=True),
]


@dataclass
class Figure:
    row: Row
    value: Optional[float]  # None: not in this run's output
    bound: Optional[float]


def Measured(measure: Optional[Measure], sources: Sources) -> Optional[float]:
    if measure is None:
        return None
    try:
        return measure(sources)
    except (KeyError, TypeError, ValueError):
        return None  # not in this run's output


def Figures(sources: Sources) -> list[Figure]:
    return [Figure(row, Measured(row.measure, sources), Measured(row.bound, sources)) for row in ROWS]


def Table(figures: list[Figure], sources: Sources) -> str:
    lines = ["| area | what | ratio | reading the text alone | ratio of | goal | met |",
             "|---|---|---|---|---|---|---|"]
    for f in figures:
        shown = "not measured" if f.value is None else f"{f.value:.2f}"
        bound = "" if f.bound is None else f"{f.bound:.2f}"
        met = "" if f.value is None else f.row.met(f.value)
        lines.append(f"| {f.row.area} | {f.row.what} | {shown} | {bound} | {f.row.meaning} | "
                     f"{f.row.goal_text()} | {met} |")
    return "\n".join(lines) + "\n\n" + Context(sources)


def Context(sources: Sources) -> str:
    """Where and how the figures were measured."""
    context = sources.native.context
    decoder = sources.native.label_of("/chosen")
    return (f"Measured {context.get('date', '?')[:10]} on {context.get('num_cpus', '?')} cores "
            f"({context.get('host_name', '?')}), shared with other work: medians of "
            f"{sources.native.repetitions} repetitions natively, of {sources.conversions.get('repeats', '?')} "
            f"runs under Wine. The module chose the decoder \"{decoder}\" on this processor.")


def Escape(text: str) -> str:
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def Chart(figures: list[Figure]) -> str:
    """Horizontal bars for the rows measured as a speed, with their goals and
    bounds marked."""
    bars = [f for f in figures if f.row.higher_is_better and f.row.meaning == SPEED]
    label_width, bar_width, row_height, top = 340, 360, 26, 34
    scale = bar_width / 1.5  # 0 to 1.5 times memcpy's speed
    height = top + row_height * len(bars) + 28
    width = label_width + bar_width + 60
    out = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'font-family="sans-serif" font-size="12">',
        f'<rect width="{width}" height="{height}" fill="white"/>',
        f'<text x="8" y="18" font-weight="bold">Hex text codec: speed as a share of memcpy of the output</text>',
        f'<text x="{width - 8}" y="18" text-anchor="end">black mark: goal; '
        f'grey: reading the text alone</text>',
    ]
    for tick in (0, 0.5, 1.0, 1.5):
        x = label_width + tick * scale
        out.append(f'<line x1="{x:.1f}" y1="{top - 6}" x2="{x:.1f}" y2="{height - 22}" stroke="#ccc"/>')
        out.append(f'<text x="{x:.1f}" y="{height - 8}" text-anchor="middle">{tick:g}</text>')
    for i, figure in enumerate(bars):
        row, value = figure.row, figure.value
        y = top + i * row_height
        out.append(f'<text x="{label_width - 8}" y="{y + 15}" text-anchor="end">{Escape(row.what)}</text>')
        if value is not None:
            colour = "#7f8c9d" if row.goal is None else "#3a7d44" if value >= row.goal else "#c0504d"
            length = min(value, 1.5) * scale
            out.append(f'<rect x="{label_width}" y="{y + 4}" width="{length:.1f}" height="{row_height - 10}" '
                       f'fill="{colour}"/>')
            # The figure behind the bar, and behind the marks where they are near.
            marks = max(row.goal or 0, figure.bound or 0)
            text_x = label_width + max(length, min(marks, 1.5) * scale + 2) + 4
            out.append(f'<text x="{text_x:.1f}" y="{y + 15}">{value:.2f}</text>')
        if figure.bound is not None:
            x = label_width + min(figure.bound, 1.5) * scale
            out.append(f'<line x1="{x:.1f}" y1="{y + 1}" x2="{x:.1f}" y2="{y + row_height - 3}" '
                       f'stroke="#888" stroke-width="2" stroke-dasharray="3,2"/>')
        if row.goal is not None:
            x = label_width + row.goal * scale
            out.append(f'<line x1="{x:.1f}" y1="{y + 1}" x2="{x:.1f}" y2="{y + row_height - 3}" '
                       f'stroke="black" stroke-width="2"/>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main(argv: list[str]) -> int:
    if len(argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    native_json, conversions_json, readme, svg = argv[1:]
    with open(native_json, encoding="utf-8") as f:
        native = Runs(json.load(f))
    with open(conversions_json, encoding="utf-8") as f:
        conversions = json.load(f)
    figures = Figures(Sources(native, conversions))
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    if BEGIN not in text or END not in text:
        print(f"{readme} has no figure markers", file=sys.stderr)
        return 1
    head, rest = text.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    with open(readme, "w", encoding="utf-8") as f:
        f.write(head + BEGIN + "\n" + Table(figures, Sources(native, conversions)) + "\n" + END + tail)
    with open(svg, "w", encoding="utf-8") as f:
        f.write(Chart(figures))
    missing = [f.row.what for f in figures if f.value is None]
    if missing:
        print("not measured: " + "; ".join(missing), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
