#!/usr/bin/env python3
"""Adds (or replaces) the side mode's language rows in content/lang/LanguageConfig.json
(all 25 columns, in the order of their ids):
  python3 scripts/templates/side_mode_texts.py
"""
from lang_rows import put_game_rows

T = {
    # The first-play guide's tip beside the finger over a car that can leave.
    "GameUI.WbjGuideTip": ["沿着车头或车尾方向滑动这辆车，让它开出去", "沿著車頭或車尾方向滑動這輛車，讓它開出去",
                           "Swipe this car forward or back to drive it out", "この車を前か後ろにスワイプして出そう",
                           "이 차를 앞이나 뒤로 밀어 내보내세요", "Проведите по машине вперёд или назад, чтобы выехать",
                           "Desliza este coche hacia delante o atrás para sacarlo",
                           "Glissez cette voiture vers l'avant ou l'arrière pour la sortir",
                           "Deslize este carro para frente ou para trás para tirá-lo",
                           "Wische dieses Auto vor oder zurück, um es auszufahren",
                           "اسحب هذه السيارة للأمام أو للخلف لإخراجها",
                           "Scorri quest'auto avanti o indietro per farla uscire",
                           "Leret kereta ini ke depan atau belakang untuk memandunya keluar",
                           "Vuốt xe này tới hoặc lùi để lái ra", "Geser mobil ini ke depan atau belakang untuk mengeluarkannya",
                           "ปัดรถคันนี้ไปข้างหน้าหรือถอยหลังเพื่อขับออกไป",
                           "Przesuń to auto do przodu lub do tyłu, aby wyjechać",
                           "Bu arabayı ileri ya da geri kaydırıp çıkar",
                           "Svep bilen framåt eller bakåt för att köra ut",
                           "Glisează mașina înainte sau înapoi ca să iasă",
                           "Veeg deze auto naar voren of achteren om weg te rijden",
                           "Sveip bilen forover eller bakover for å kjøre ut",
                           "Pyyhkäise autoa eteen tai taakse ajaaksesi ulos",
                           "Húzd ezt az autót előre vagy hátra a kihajtáshoz",
                           "Přejeď autem dopředu nebo dozadu a vyjeď"],
}

if __name__ == "__main__":
    put_game_rows(T)
