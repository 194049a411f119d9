#!/usr/bin/env python3
"""Adds (or replaces) the language rows of the reward claim and competition
windows in content/lang/LanguageConfig.json (all 25 columns, in the order of
their ids):
  python3 scripts/templates/competition_texts.py
Columns: zh_cn zh_tw en ja ko ru sp fr po ge ar It Ma Vi In Th PL Tr Sv Ro Nl Nb Fi Hu Cs
"""
from lang_rows import put_game_rows

T = {
    "GiftRewardClaimUI.Title": ["恭喜获得", "恭喜獲得", "Rewards Received", "報酬獲得", "보상 획득", "Награды получены", "Recompensas recibidas", "Récompenses reçues", "Recompensas recebidas", "Belohnungen erhalten", "تم استلام المكافآت", "Ricompense ricevute", "Ganjaran diterima", "Đã nhận thưởng", "Hadiah diterima", "ได้รับรางวัล", "Otrzymane nagrody", "Ödüller alındı", "Belöningar mottagna", "Recompense primite", "Beloningen ontvangen", "Belønninger mottatt", "Palkinnot saatu", "Jutalmak megkapva", "Odměny získány"],
    "GiftRewardClaimUI.TapToClose": ["点击任意处继续", "點擊任意處繼續", "Tap anywhere to continue", "どこかをタップして続行", "아무 곳이나 눌러 계속", "Нажмите где угодно, чтобы продолжить", "Toca en cualquier lugar para continuar", "Touchez n'importe où pour continuer", "Toque em qualquer lugar para continuar", "Tippe irgendwo, um fortzufahren", "اضغط في أي مكان للمتابعة", "Tocca ovunque per continuare", "Ketik di mana-mana untuk teruskan", "Chạm vào bất kỳ đâu để tiếp tục", "Ketuk di mana saja untuk lanjut", "แตะที่ใดก็ได้เพื่อดำเนินการต่อ", "Dotknij gdziekolwiek, aby kontynuować", "Devam etmek için herhangi bir yere dokun", "Tryck var som helst för att fortsätta", "Atinge oriunde pentru a continua", "Tik ergens om door te gaan", "Trykk hvor som helst for å fortsette", "Napauta mitä tahansa jatkaaksesi", "Koppints bárhová a folytatáshoz", "Klepni kamkoli pro pokračování"],
    "ZELK.LuckyDrawUI.TipGetRotateCount": ["再通过{0}关可获得一次转盘机会", "再通過{0}關可獲得一次轉盤機會", "Pass {0} more levels to earn a spin", "あと{0}レベルクリアで1回スピン", "{0}레벨을 더 깨면 회전 1회 획득", "Пройдите ещё {0} ур., чтобы получить вращение", "Supera {0} niveles más para ganar un giro", "Réussissez encore {0} niveaux pour gagner un tour", "Passe mais {0} níveis para ganhar um giro", "Schaffe noch {0} Level für einen Dreh", "اجتز {0} مستويات أخرى لتحصل على دورة", "Supera altri {0} livelli per un giro", "Lepasi {0} tahap lagi untuk satu putaran", "Vượt thêm {0} màn để nhận một lượt quay", "Selesaikan {0} level lagi untuk satu putaran", "ผ่านอีก {0} ด่านเพื่อรับการหมุน", "Przejdź jeszcze {0} poz., by zdobyć obrót", "Bir çevirme için {0} seviye daha geç", "Klara {0} nivåer till för ett snurr", "Treci încă {0} niveluri pentru o rotire", "Haal nog {0} levels voor een draai", "Klar {0} nivåer til for et spinn", "Läpäise vielä {0} tasoa saadaksesi pyöräytyksen", "Teljesíts még {0} pályát egy pörgetésért", "Projdi ještě {0} úrovní a získej zatočení"],
}


def main():
    put_game_rows(T)


if __name__ == "__main__":
    main()
