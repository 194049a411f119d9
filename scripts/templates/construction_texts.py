#!/usr/bin/env python3
"""Puts the scene-construction windows' texts into the game's language table, in its 25 columns:
  python3 scripts/templates/construction_texts.py
"""
from lang_rows import put_game_rows

TEXTS = {
    # The tip of a feature not yet unlocked (also the skin mall's).
    "SkinMallUI.UnlockDes": [
        "第{0}关解锁", "第{0}關解鎖", "Unlocks at level {0}", "レベル{0}で解放", "레벨 {0}에서 잠금 해제",
        "Откроется на уровне {0}", "Se desbloquea en el nivel {0}", "Débloqué au niveau {0}",
        "Desbloqueia no nível {0}", "Freigeschaltet ab Level {0}", "يُفتح في المرحلة {0}", "Si sblocca al livello {0}",
        "Dibuka pada tahap {0}", "Mở khóa ở màn {0}", "Terbuka di level {0}", "ปลดล็อกที่ด่าน {0}",
        "Odblokowanie na poziomie {0}", "{0}. bölümde açılır", "Låses upp på nivå {0}", "Se deblochează la nivelul {0}",
        "Ontgrendeld bij level {0}", "Låses opp på nivå {0}", "Avautuu tasolla {0}", "A(z) {0}. pályán nyílik meg",
        "Odemkne se na úrovni {0}"],
    "SceneConstructionUI.Build": [
        "建造", "建造", "Build", "建てる", "건설", "Строить", "Construir", "Construire", "Construir", "Bauen",
        "بناء", "Costruisci", "Bina", "Xây", "Bangun", "สร้าง", "Buduj", "İnşa et", "Bygg", "Construiește",
        "Bouwen", "Bygg", "Rakenna", "Építés", "Stavět"],
    "SceneConstructionUI.Map": [
        "地图", "地圖", "Map", "マップ", "지도", "Карта", "Mapa", "Carte", "Mapa", "Karte",
        "خريطة", "Mappa", "Peta", "Bản đồ", "Peta", "แผนที่", "Mapa", "Harita", "Karta", "Hartă",
        "Kaart", "Kart", "Kartta", "Térkép", "Mapa"],
    "SceneConstructionUI.Completed": [
        "岛屿建成!", "島嶼建成!", "Island complete!", "島が完成!", "섬 완성!", "Остров построен!", "¡Isla completa!",
        "Île terminée !", "Ilha concluída!", "Insel fertig!", "اكتملت الجزيرة!", "Isola completata!", "Pulau siap!",
        "Hoàn thành đảo!", "Pulau selesai!", "สร้างเกาะเสร็จแล้ว!", "Wyspa gotowa!", "Ada tamamlandı!", "Ön klar!",
        "Insulă finalizată!", "Eiland klaar!", "Øya er ferdig!", "Saari valmis!", "Kész a sziget!", "Ostrov hotov!"],
    "SceneConstructionCollectionUI.Title": [
        "岛屿", "島嶼", "Islands", "島", "섬", "Острова", "Islas", "Îles", "Ilhas", "Inseln",
        "الجزر", "Isole", "Pulau", "Các đảo", "Pulau", "เกาะ", "Wyspy", "Adalar", "Öar", "Insule",
        "Eilanden", "Øyer", "Saaret", "Szigetek", "Ostrovy"],
    "SceneConstructionCollectionUI.Start": [
        "开始关卡", "開始關卡", "Play level", "レベル開始", "레벨 시작", "Играть", "Jugar nivel", "Jouer", "Jogar nível",
        "Level spielen", "ابدأ المرحلة", "Gioca livello", "Main tahap", "Chơi màn", "Main level", "เล่นด่าน",
        "Graj poziom", "Bölümü oyna", "Spela nivå", "Joacă nivelul", "Speel level", "Spill nivå", "Pelaa tasoa",
        "Pálya indítása", "Hrát úroveň"],
}

if __name__ == "__main__":
    put_game_rows(TEXTS)
    print(len(TEXTS), "rows")
