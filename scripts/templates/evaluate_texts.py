#!/usr/bin/env python3
"""Adds (or replaces) the rating prompt's texts in the framework's built-in
table content/builtin/Config/GFLanguageConfig.json (its twenty columns):
  python3 scripts/templates/evaluate_texts.py
"""
from lang_rows import put_frame_rows

T = {
    "EvaluateUI.Title": ["喜欢这个游戏吗？", "喜歡這個遊戲嗎？", "Enjoying the game?", "ゲームを楽しんでいますか？", "게임이 즐거우신가요?", "Нравится игра?", "¿Te gusta el juego?", "Le jeu vous plaît ?", "Está gostando do jogo?", "Gefällt dir das Spiel?", "Ti piace il gioco?", "Suka permainan ini?", "Suka game ini?", "ชอบเกมนี้ไหม", "Bạn thích trò chơi chứ?", "Podoba ci się gra?", "Oyunu beğendin mi?", "Gillar du spelet?", "Îți place jocul?", "Vind je het spel leuk?"],
    "EvaluateUI.Des": ["点亮星星，为我们评分吧！", "點亮星星，為我們評分吧！", "Tap the stars to rate us!", "星をタップして評価してください！", "별을 눌러 평가해 주세요!", "Оцените нас звёздами!", "¡Toca las estrellas para valorarnos!", "Touchez les étoiles pour nous noter !", "Toque nas estrelas para avaliar!", "Tippe auf die Sterne und bewerte uns!", "Tocca le stelle per votarci!", "Ketik bintang untuk menilai kami!", "Ketuk bintang untuk menilai kami!", "แตะดาวเพื่อให้คะแนนเรา", "Chạm vào sao để đánh giá!", "Dotknij gwiazdek, aby ocenić!", "Puan vermek için yıldızlara dokun!", "Tryck på stjärnorna och betygsätt oss!", "Atinge stelele ca să ne evaluezi!", "Tik op de sterren om ons te beoordelen!"],
    "EvaluateUI.False": ["不了", "不了", "No, thanks", "いいえ", "괜찮아요", "Нет, спасибо", "No, gracias", "Non merci", "Não, obrigado", "Nein, danke", "No, grazie", "Tidak, terima kasih", "Tidak, terima kasih", "ไม่ล่ะ", "Không, cảm ơn", "Nie, dziękuję", "Hayır, teşekkürler", "Nej tack", "Nu, mulțumesc", "Nee, bedankt"],
    "EvaluateUI.True": ["反馈意见", "回饋意見", "Send feedback", "ご意見を送る", "의견 보내기", "Отправить отзыв", "Enviar comentarios", "Donner un avis", "Enviar opinião", "Feedback senden", "Invia feedback", "Hantar maklum balas", "Kirim masukan", "ส่งความคิดเห็น", "Gửi góp ý", "Wyślij opinię", "Geri bildirim gönder", "Skicka feedback", "Trimite feedback", "Feedback sturen"],
    "EvaluateUI.Ignore": ["以后再说", "以後再說", "Later", "あとで", "나중에", "Позже", "Más tarde", "Plus tard", "Mais tarde", "Später", "Più tardi", "Nanti", "Nanti", "ไว้ทีหลัง", "Để sau", "Później", "Sonra", "Senare", "Mai târziu", "Later"],
    "EvaluateUI.xunwenTitle": ["喜欢这个游戏吗？去商店给我们好评吧！", "喜歡這個遊戲嗎？去商店給我們好評吧！", "Enjoying the game? Rate us in the store!", "気に入ったらストアで評価してください！", "마음에 드셨다면 스토어에서 평가해 주세요!", "Нравится игра? Оцените нас в магазине!", "¿Te gusta? ¡Valóranos en la tienda!", "Le jeu vous plaît ? Notez-nous sur la boutique !", "Gostou? Avalie-nos na loja!", "Gefällt es dir? Bewerte uns im Store!", "Ti piace? Votaci nello store!", "Suka? Nilai kami di kedai!", "Suka? Beri kami nilai di toko!", "ชอบเกมนี้ไหม ให้คะแนนเราในสโตร์นะ", "Thích không? Hãy đánh giá trên cửa hàng!", "Podoba się? Oceń nas w sklepie!", "Beğendin mi? Mağazada bize puan ver!", "Gillar du det? Betygsätt oss i butiken!", "Îți place? Evaluează-ne în magazin!", "Leuk? Beoordeel ons in de winkel!"],
    "EvaluateUI.xunwenNo": ["下次吧", "下次吧", "Not now", "今はしない", "다음에", "Не сейчас", "Ahora no", "Pas maintenant", "Agora não", "Nicht jetzt", "Non ora", "Bukan sekarang", "Jangan sekarang", "ไม่ใช่ตอนนี้", "Không phải bây giờ", "Nie teraz", "Şimdi değil", "Inte nu", "Nu acum", "Niet nu"],
    "EvaluateUI.xunwenYes": ["去评价", "去評價", "Rate now", "評価する", "평가하기", "Оценить", "Valorar", "Noter", "Avaliar", "Bewerten", "Vota ora", "Nilai sekarang", "Nilai sekarang", "ให้คะแนน", "Đánh giá", "Oceń teraz", "Puan ver", "Betygsätt", "Evaluează", "Beoordelen"],
}


def main():
    put_frame_rows(T)


if __name__ == "__main__":
    main()
