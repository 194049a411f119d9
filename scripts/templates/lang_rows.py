"""The game's language table as the text scripts write it: its 25 columns,
and rows put (or replaced) in the order of their ids, the others left in place."""
import json
import os

GAME = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "lang", "LanguageConfig.json")
COLUMNS = ["zh_cn", "zh_tw", "en", "ja", "ko", "ru", "sp", "fr", "po", "ge", "ar", "It", "Ma", "Vi", "In", "Th", "PL",
           "Tr", "Sv", "Ro", "Nl", "Nb", "Fi", "Hu", "Cs"]


def put_game_rows(texts):
    """texts: id -> the 25 texts in COLUMNS order."""
    with open(GAME, encoding="utf-8") as f:
        data = json.load(f)
    rows = [r for r in data["Datas"] if r["id"] not in texts]
    # Each new row goes before the first row whose id sorts after it.
    for key in sorted(texts):
        values = texts[key]
        assert len(values) == len(COLUMNS), (key, len(values))
        row = {"id": key}
        row.update(zip(COLUMNS, values))
        at = next((i for i, r in enumerate(rows) if r["id"] > key), len(rows))
        rows.insert(at, row)
    data["Datas"] = rows
    with open(GAME, "w", encoding="utf-8") as f:
        f.write(json.dumps(data, ensure_ascii=False, indent=1) + "\n")
