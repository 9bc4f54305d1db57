"""The report: one self-contained HTML page with the plots inline, beside their PNG files."""

import base64
import html

from lab import figures, plots

STYLE = """
body { font-family: sans-serif; margin: 2em auto; max-width: 60em; color: #222; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { padding: 0.25em 0.8em; border-bottom: 1px solid #ddd; text-align: right; }
th:first-child, td:first-child { text-align: left; }
pre { background: #f4f4f4; padding: 0.6em; overflow-x: auto; font-size: 0.85em; }
img { max-width: 100%; }
figure { margin: 2em 0; }
"""


def _table(header, rows):
    head = "".join(f"<th>{html.escape(cell)}</th>" for cell in header)
    body = "".join(
        "<tr>" + "".join(f"<td>{html.escape(cell)}</td>" for cell in row) + "</tr>" for row in rows
    )
    return f"<table><tr>{head}</tr>{body}</table>"


def _inline(path):
    data = base64.b64encode(path.read_bytes()).decode("ascii")
    return f'<img src="data:image/png;base64,{data}" alt="">'


def _settings(run):
    parts = [f"<h3>{html.escape(run.label)}</h3>"]
    for key in ("ads", "remote_config"):
        text = html.escape(run.settings.get(key, ""))
        parts.append(f"<p>{key.replace('_', ' ')}:</p><pre>{text}</pre>")
    binary = html.escape(run.settings.get("binary_sha256", ""))
    parts.append(f"<p>game binary (SHA-256): <code>{binary}</code></p>")
    return "".join(parts)


def summary_rows(run):
    return [
        (what, unit, figures.number(median), figures.number(high))
        for what, unit, median, high in figures.summary(run)
    ]


def comparison_rows(first, second):
    rows = []
    for (what, unit, a, _), (_, _, b, _) in zip(figures.summary(first), figures.summary(second)):
        difference = None if a is None or b is None else b - a
        rows.append((what, unit, figures.number(a), figures.number(b), _signed(difference)))
    return rows


def _signed(value):
    text = figures.number(value)
    return f"+{text}" if value is not None and value > 0 else text


def write(runs, directory, title):
    """Writes the PNGs and report.html into directory (one run, or two compared)."""
    directory.mkdir(parents=True, exist_ok=True)
    written = plots.write_all(runs, directory)
    if len(runs) == 1:
        table = _table(("figure", "unit", "median", "90th percentile"), summary_rows(runs[0]))
    else:
        table = _table(
            ("figure", "unit", f"median {runs[0].label}", f"median {runs[1].label}", "difference"),
            comparison_rows(*runs),
        )
    games = ", ".join(f"{run.label}: {len(run.games)} games" for run in runs)
    sections = "".join(
        f'<figure id="{name[:-4]}"><h2>{html.escape(plot_title)}</h2>{_inline(path)}'
        f"<figcaption>{html.escape(name)}</figcaption></figure>"
        for name, plot_title, path in written
    )
    page = (
        '<!DOCTYPE html>\n<html lang="en"><head><meta charset="utf-8">'
        f"<title>{html.escape(title)}</title><style>{STYLE}</style></head><body>"
        f"<h1>{html.escape(title)}</h1>"
        f"<p>Bot sessions, one new player per seed ({html.escape(games)}). Minutes are on the "
        "game's clock (frames × 1/60 s); turns are swipes that changed the board.</p>"
        f"{table}{sections}<h2>Settings</h2>{''.join(_settings(run) for run in runs)}"
        "</body></html>\n"
    )
    (directory / "report.html").write_text(page, encoding="utf-8")
    return written
