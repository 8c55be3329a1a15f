"""Zelkit: the claim tree and the checks of Japanese patent claims.

    >>> import zelkit
    >>> print(zelkit.tree("【請求項１】Ａ。\\n【請求項２】請求項１に記載のＡ。"), end="")
    1
    └2
    >>> zelkit.check_claims("【請求項１】Ａ。")["counts"]["claims"]
    1
    >>> zelkit.check_claims("【請求項１】Ａ。")["verdict"]["line"]
    '拒絶の理由になる記載は見つかりませんでした'

The same results as the command-line tool zelkit-tree: check_claims gives
what `zelkit-tree --format json` writes, tree what `zelkit-tree` writes.
Every failure raises ZelkitError (a ValueError) with the tool's message.
"""

import datetime
import json

import warnings

from ._zelkit import ZelkitError, __version__, read_document
from ._zelkit import check_claims_json as _check_claims_json
from ._zelkit import exact_tree as _exact_tree
from ._zelkit import full_tree as _full_tree
from ._zelkit import shown_tree as _shown_tree

__all__ = ["TreeReadingWarning", "ZelkitError", "__version__", "check_claims", "read_document", "tree"]


class TreeReadingWarning(UserWarning):
    """The tree is the full reading's because the line-by-line one would be
    wrong; the message names the claim and the phrase (the line zelkit-tree
    writes to standard error)."""


def tree(text: str, reading: str = "auto") -> str:
    """The claim tree, one claim number per row, rows ended by "\\n".

    reading "auto" (the default) gives what zelkit-tree writes with no option:
    the line-by-line tree where both readings agree, otherwise the full
    reading's, with a TreeReadingWarning that says why; "exact" and "full" give
    those of --reading exact and --reading full. Raises ZelkitError where no
    tree can be drawn, ValueError for another reading.
    """
    if reading == "exact":
        return _exact_tree(text)
    if reading == "full":
        return _full_tree(text)
    if reading != "auto":
        raise ValueError(f"reading must be 'auto', 'exact' or 'full', not {reading!r}")
    shown, notice = _shown_tree(text)
    if notice:
        warnings.warn(notice, TreeReadingWarning, stacklevel=2)
    return shown


def _filed_text(filed) -> str:
    if filed is None:
        return ""
    if isinstance(filed, datetime.date):
        return filed.isoformat()
    return filed


def check_claims(text: str, filed=None) -> dict:
    """The checks' report of a claims text: claims, findings, counts, trees,
    and first of all report["verdict"], whether the office will refuse them.

    filed: the application's filing date, "YYYY-MM-DD" or a datetime.date, as
    the tool's --filed takes it: filed before 2022-04-01, the multi-multi
    findings are notes. None: today's rules. A date that is no day raises
    ZelkitError.
    """
    return json.loads(_check_claims_json(text, filed=_filed_text(filed)))
