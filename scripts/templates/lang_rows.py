"""The language tables as the text scripts write them: the game's, with its 25
columns, rows put (or replaced) in the order of their ids, the others left in
place; and the framework's built-in one, with its 20, rows replaced or added
at its end."""
import json
import os

_CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
GAME = os.path.join(_CONTENT, "lang", "LanguageConfig.json")
COLUMNS = ["zh_cn", "zh_tw", "en", "ja", "ko", "ru", "sp", "fr", "po", "ge", "ar", "It", "Ma", "Vi", "In", "Th", "PL",
           "Tr", "Sv", "Ro", "Nl", "Nb", "Fi", "Hu", "Cs"]
FRAME = os.path.join(_CONTENT, "builtin", "Config", "GFLanguageConfig.json")
FRAME_COLUMNS = ["ZH_CN", "ZH_TW", "EN", "JA", "KO", "RU", "SP", "Fr", "Po", "Ge", "It", "Ma", "In", "Th", "Vi", "PL",
                 "Tr", "Sv", "Ro", "Ni"]


def _read(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def _write(path, data):
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(data, ensure_ascii=False, indent=1) + "\n")


def _row(key, columns, values):
    assert len(values) == len(columns), (key, len(values))
    row = {"id": key}
    row.update(zip(columns, values))
    return row


def put_game_rows(texts):
    """texts: id -> the 25 texts in COLUMNS order."""
    data = _read(GAME)
    rows = [r for r in data["Datas"] if r["id"] not in texts]
    # Each new row goes before the first row whose id sorts after it.
    for key in sorted(texts):
        row = _row(key, COLUMNS, texts[key])
        at = next((i for i, r in enumerate(rows) if r["id"] > key), len(rows))
        rows.insert(at, row)
    data["Datas"] = rows
    _write(GAME, data)


def put_frame_rows(texts):
    """texts: id -> the 20 texts in FRAME_COLUMNS order."""
    frame = _read(FRAME)
    for key, values in texts.items():
        row = _row(key, FRAME_COLUMNS, values)
        # A row keeps its place, so that the scripts make the same table in any order.
        at = next((i for i, r in enumerate(frame) if r["id"] == key), None)
        if at is None:
            frame.append(row)
        else:
            frame[at] = row
    _write(FRAME, frame)
