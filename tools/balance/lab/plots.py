"""The report's plots; each draws one run, or two on the same axes to compare them."""

import math

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402  (after the backend is chosen)

from lab import figures  # noqa: E402

RUN_COLOURS = ("#2f6690", "#d1603d")
# Shades of a run's colour for the parts of a stacked bar, darkest first.
SHADES = (1.0, 0.6, 0.3)
SIZE = (8.0, 4.5)
DPI = 100


def _figure(panels=1):
    figure, axes = plt.subplots(1, panels, figsize=SIZE, dpi=DPI, squeeze=False)
    for axis in axes[0]:
        axis.grid(axis="y", color="#dddddd", linewidth=0.8)
        axis.set_axisbelow(True)
    return figure, list(axes[0])


def _shade(colour, amount):
    rgb = matplotlib.colors.to_rgb(colour)
    return tuple(1.0 - (1.0 - channel) * amount for channel in rgb)


def _share(count, runs_games):
    return 100.0 * count / runs_games if runs_games else 0.0


def _nice_width(span, bins):
    raw = max(span / bins, 1.0)
    magnitude = 10 ** math.floor(math.log10(raw))
    for step in (1, 2, 2.5, 5, 10):
        if step * magnitude >= raw:
            return max(1, int(math.ceil(step * magnitude)))
    return int(10 * magnitude)


def _histogram(axis, runs, key, xlabel, bins=25, whole=True):
    """Share of games per bin, the same bins for every run, and each run's median as a line."""
    values = [value for run in runs for value in run.values(key)]
    if not values:
        _empty(axis)
        return
    low, high = min(values), max(values)
    if whole:
        # Whole numbers sit inside their bins: a bin of width 1 is centred on its number.
        width = _nice_width(high - low + 1, bins)
        start = math.floor(low / width) * width - 0.5
        edges = [start + width * i for i in range(int((high - start) // width) + 2)]
    else:
        span = (high - low) or 1.0
        edges = [low + span * i / bins for i in range(bins + 1)]
        edges[-1] = high + span / bins / 2
    for index, run in enumerate(runs):
        colour = RUN_COLOURS[index]
        run_values = run.values(key)
        weights = [100.0 / len(run_values)] * len(run_values)
        median = figures.percentile(run_values, 0.5)
        median_text = f"median {figures.number(median)}"
        if len(runs) == 1:
            axis.hist(run_values, bins=edges, weights=weights, histtype="stepfilled",
                      color=colour, alpha=0.85)
            axis.annotate(median_text, xy=(median, 1.0), xycoords=("data", "axes fraction"),
                          xytext=(4, -14), textcoords="offset points", color=colour, fontsize=9)
        else:
            axis.hist(run_values, bins=edges, weights=weights, histtype="step", color=colour,
                      linewidth=1.8, label=f"{run.label} ({median_text})")
        axis.axvline(median, color=colour, linestyle="--", linewidth=1.2)
    axis.set_xlabel(xlabel)
    axis.set_ylabel("games (% of the run)")


def _empty(axis, text="no games"):
    axis.text(0.5, 0.5, text, transform=axis.transAxes, ha="center", va="center", color="#777777")


def _legend(axis, runs):
    if len(runs) > 1:
        axis.legend(loc="best", fontsize=8)


def _grouped_positions(groups, runs):
    """x of each run's bar within each group, and the bar width."""
    width = 0.8 / len(runs)
    return [[g - 0.4 + width * (i + 0.5) for g in range(groups)] for i in range(len(runs))], width


def _distribution(runs, key, xlabel, title):
    figure, (axis,) = _figure()
    _histogram(axis, runs, key, xlabel)
    axis.set_title(title)
    _legend(axis, runs)
    return figure


def score(runs):
    return _distribution(runs, "score", "final score (points)", "Final score")


def turns(runs):
    return _distribution(runs, "turns", "turns per game (swipes that changed the board)",
                         "Turns per game")


def best_relic(runs):
    figure, (axis,) = _figure()
    levels = list(range(0, 12))
    positions, width = _grouped_positions(len(levels), runs)
    for index, run in enumerate(runs):
        games = len(run.games)
        shares = [_share(run.values("best_relic").count(level), games) for level in levels]
        axis.bar(positions[index], shares, width, color=RUN_COLOURS[index], label=run.label)
    axis.set_xticks(range(len(levels)), [str(level) for level in levels])
    axis.set_xlabel("best relic reached (level, 0 = Lunar Ore … 11 = Axis of Total Unity)")
    axis.set_ylabel("games (% of the run)")
    axis.set_title("Best relic of the game")
    _legend(axis, runs)
    return figure


def _stacked_means(axis, runs, groups, parts, key, part_labels):
    """Bars of the mean per game for each group, stacked by part; one bar per run per group."""
    positions, width = _grouped_positions(len(groups), runs)
    total = 0.0
    highest = 0.0
    for index, run in enumerate(runs):
        bottoms = [0.0] * len(groups)
        for shade_index, part in enumerate(parts):
            means = [
                sum(run.values(key(group, part))) / len(run.games) if run.games else 0.0
                for group in groups
            ]
            label = part_labels[shade_index] + (f" ({run.label})" if len(runs) > 1 else "")
            axis.bar(positions[index], means, width, bottom=bottoms,
                     color=_shade(RUN_COLOURS[index], SHADES[shade_index]), label=label,
                     edgecolor="white", linewidth=0.5)
            bottoms = [b + m for b, m in zip(bottoms, means)]
            total += sum(means)
        highest = max(highest, *bottoms)
    # Room above the bars for the legend.
    axis.set_ylim(0, highest * 1.4 or 1)
    return total


def boosters(runs):
    figure, (axis,) = _figure()
    total = _stacked_means(axis, runs, figures.BOOSTER_KINDS, figures.PAYMENTS,
                           lambda kind, paid: f"{kind}_{paid}",
                           ("from the count", "paid by a rewarded video", "from the shop"))
    axis.set_xticks(range(len(figures.BOOSTER_KINDS)), ["Undo", "Destroy", "Upgrade"])
    axis.set_xlabel("booster")
    axis.set_ylabel("uses per game (mean)")
    axis.set_title("Booster uses by kind and by how they were paid")
    if total == 0:
        axis.set_ylim(0, 1)
        _empty(axis, "no booster was used in these games")
    else:
        axis.legend(fontsize=8, loc="upper right")
    return figure


def rewards(runs):
    figure, (left, right) = _figure(2)
    _stacked_means(left, runs, figures.REWARD_KINDS, ("video", "plain"),
                   lambda kind, collected: f"rewards_{kind}_{collected}",
                   ("multiplied after a rewarded video", "collected plainly"))
    left.set_xticks(range(len(figures.REWARD_KINDS)), ["relic level", "score", "record"])
    left.set_xlabel("milestone of the reward")
    left.set_ylabel("rewards per game (mean)")
    left.set_title("Rewards by kind")
    left.legend(fontsize=8, loc="upper right")
    _histogram(right, runs, "rewards", "rewards collected per game", bins=20)
    right.set_title("Rewards per game")
    _legend(right, runs)
    figure.tight_layout()
    return figure


def _ads(runs, per_game_keys, xlabels, title, whole):
    figure, axes = _figure(2)
    names = ("Interstitials", "Rewarded videos")
    for axis, key, xlabel, name in zip(axes, per_game_keys, xlabels, names):
        _histogram(axis, runs, key, xlabel, bins=20, whole=whole)
        axis.set_title(name)
        _legend(axis, runs)
    figure.suptitle(title)
    figure.tight_layout()
    return figure


def ads_per_game(runs):
    return _ads(runs, ("interstitials", "rewarded_videos"),
                ("interstitials shown per game", "rewarded videos watched per game"),
                "Full-screen ads per game", whole=True)


def ads_per_minute(runs):
    return _ads(runs, ("interstitials_per_minute", "rewarded_per_minute"),
                ("interstitials per minute of play", "rewarded videos per minute of play"),
                "Full-screen ads per minute of play (game clock)", whole=False)


def continue_offers(runs):
    figure, (axis,) = _figure()
    last = max((offer for run in runs for offer, _ in run.offers), default=0)
    offers = list(range(1, last + 1))
    positions, width = _grouped_positions(len(offers), runs)
    outcomes = ("taken", "declined", "unanswered")
    labels = ("taken (a rewarded video, play goes on)", "declined (the game ends)", "no answer")
    for index, run in enumerate(runs):
        bottoms = [0.0] * len(offers)
        for shade_index, outcome in enumerate(outcomes):
            counts = [_share(run.offers.get((offer, outcome), 0), len(run.games))
                      for offer in offers]
            if not any(counts):
                continue
            label = labels[shade_index] + (f" ({run.label})" if len(runs) > 1 else "")
            axis.bar(positions[index], counts, width, bottom=bottoms, label=label,
                     color=_shade(RUN_COLOURS[index], SHADES[shade_index]), edgecolor="white",
                     linewidth=0.5)
            bottoms = [b + c for b, c in zip(bottoms, counts)]
    axis.set_ylim(0, 100 * 1.3)
    if offers:
        axis.set_xticks(range(len(offers)), [str(offer) for offer in offers])
        axis.legend(fontsize=8, loc="upper right")
    else:
        _empty(axis, "no continue offer in these games")
    axis.set_xlabel("offer of the game (1 = the first time the board was full)")
    axis.set_ylabel("offers per 100 games")
    axis.set_title("Continue offers and their outcomes")
    return figure


def relic_turns(runs):
    figure, (axis,) = _figure()
    levels = list(figures.RELIC_LEVELS)
    positions, width = _grouped_positions(len(levels), runs)
    for index, run in enumerate(runs):
        xs, medians, below, above = [], [], [], []
        for x, level in zip(positions[index], levels):
            turns = run.relic_turns.get(level, [])
            if not turns:
                continue
            median = figures.percentile(turns, 0.5)
            xs.append(x)
            medians.append(median)
            below.append(median - figures.percentile(turns, 0.1))
            above.append(figures.percentile(turns, 0.9) - median)
            axis.annotate(f"{_share(len(turns), len(run.games)):.0f}%", xy=(x, median + above[-1]),
                          xytext=(0, 3), textcoords="offset points", ha="center", fontsize=7,
                          color=RUN_COLOURS[index])
        axis.errorbar(xs, medians, yerr=[below, above], fmt="o", color=RUN_COLOURS[index],
                      capsize=3,
                      label=run.label if len(runs) > 1 else "median, 10th to 90th percentile")
    axis.set_xticks(range(len(levels)), [str(level) for level in levels])
    axis.set_xlabel("relic level (the share above each bar is of the games that reached it)")
    axis.set_ylabel("first turn at the level (swipes)")
    axis.set_title("When each relic level is first reached")
    axis.legend(fontsize=8, loc="upper left")
    return figure


# (file name, title, draw) in the order of the report.
PLOTS = (
    ("score.png", "Final score", score),
    ("best_relic.png", "Best relic", best_relic),
    ("turns.png", "Turns per game", turns),
    ("boosters.png", "Booster uses", boosters),
    ("rewards.png", "Rewards", rewards),
    ("ads_per_game.png", "Ads per game", ads_per_game),
    ("ads_per_minute.png", "Ads per minute", ads_per_minute),
    ("continue_offers.png", "Continue offers", continue_offers),
    ("relic_turns.png", "First turn of each relic level", relic_turns),
)


def write_all(runs, directory):
    """Writes every plot as a PNG into directory; returns [(file name, title, path)]."""
    written = []
    for name, title, draw in PLOTS:
        figure = draw(runs)
        path = directory / name
        figure.savefig(path, dpi=DPI, metadata={"Software": None})
        plt.close(figure)
        written.append((name, title, path))
    return written
