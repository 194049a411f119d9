#!/usr/bin/env python3
"""Adds (or replaces) the language rows of the daily event windows (sign-in,
weekly tasks, daily challenge, lucky wheel) in content/lang/LanguageConfig.json
(all 25 columns, in the order of their ids):
  python3 scripts/templates/daily_texts.py
Columns: zh_cn zh_tw en ja ko ru sp fr po ge ar It Ma Vi In Th PL Tr Sv Ro Nl Nb Fi Hu Cs
"""
from lang_rows import put_game_rows

T = {
    "GameUI.Day": ["第{0}天", "第{0}天", "Day {0}", "{0}日目", "{0}일차", "День {0}", "Día {0}", "Jour {0}", "Dia {0}", "Tag {0}", "اليوم {0}", "Giorno {0}", "Hari {0}", "Ngày {0}", "Hari {0}", "วันที่ {0}", "Dzień {0}", "{0}. Gün", "Dag {0}", "Ziua {0}", "Dag {0}", "Dag {0}", "Päivä {0}", "{0}. nap", "Den {0}"],
    "SignUI.Title": ["七日签到", "七日簽到", "7-Day Sign-In", "7日間ログイン", "7일 출석", "Вход 7 дней", "Registro de 7 días", "Connexion 7 jours", "Login de 7 dias", "7-Tage-Anmeldung", "تسجيل 7 أيام", "Accesso di 7 giorni", "Daftar Masuk 7 Hari", "Điểm danh 7 ngày", "Masuk 7 Hari", "เช็กอิน 7 วัน", "Logowanie 7 dni", "7 Günlük Giriş", "7 dagars inloggning", "Conectare 7 zile", "7 dagen inloggen", "7-dagers innlogging", "7 päivän kirjautuminen", "7 napos belépés", "7denní přihlášení"],
    "SignUI.Des": ["每天登录领取奖励", "每天登入領取獎勵", "Come back every day for a reward", "毎日ログインして報酬をゲット", "매일 접속하고 보상을 받으세요", "Заходите каждый день за наградой", "Vuelve cada día por una recompensa", "Revenez chaque jour pour une récompense", "Volte todo dia para uma recompensa", "Komm jeden Tag für eine Belohnung", "عد كل يوم لتحصل على مكافأة", "Torna ogni giorno per un premio", "Kembali setiap hari untuk ganjaran", "Quay lại mỗi ngày để nhận thưởng", "Kembali tiap hari untuk hadiah", "กลับมาทุกวันเพื่อรับรางวัล", "Wracaj codziennie po nagrodę", "Ödül için her gün gel", "Kom tillbaka varje dag för en belöning", "Revino zilnic pentru o recompensă", "Kom elke dag terug voor een beloning", "Kom tilbake hver dag for en belønning", "Palaa joka päivä palkintoa varten", "Gyere vissza minden nap jutalomért", "Vracej se každý den pro odměnu"],
    "SignUI.ClaimedTip": ["今天的奖励已经领取", "今天的獎勵已經領取", "This reward has been claimed", "この報酬は受け取り済みです", "이미 받은 보상이에요", "Эта награда уже получена", "Esta recompensa ya se reclamó", "Cette récompense a déjà été récupérée", "Esta recompensa já foi resgatada", "Diese Belohnung wurde schon abgeholt", "تم استلام هذه المكافأة", "Questo premio è già stato riscosso", "Ganjaran ini sudah dituntut", "Phần thưởng này đã được nhận", "Hadiah ini sudah diklaim", "รับรางวัลนี้ไปแล้ว", "Ta nagroda została już odebrana", "Bu ödül zaten alındı", "Den här belöningen är redan hämtad", "Această recompensă a fost revendicată", "Deze beloning is al opgehaald", "Denne belønningen er allerede hentet", "Tämä palkinto on jo lunastettu", "Ezt a jutalmat már átvetted", "Tato odměna už byla vyzvednuta"],
    "SignUI.ProgressTip": ["请在之后的日子登录领取", "請在之後的日子登入領取", "Come back on that day to claim it", "その日にログインして受け取ろう", "그날 접속해서 받으세요", "Заходите в тот день, чтобы забрать", "Vuelve ese día para reclamarla", "Revenez ce jour-là pour la récupérer", "Volte nesse dia para resgatar", "Komm an diesem Tag wieder, um sie abzuholen", "عد في ذلك اليوم لاستلامها", "Torna quel giorno per riscuoterla", "Kembali pada hari itu untuk menuntutnya", "Hãy quay lại vào ngày đó để nhận", "Kembali di hari itu untuk mengklaim", "กลับมาในวันนั้นเพื่อรับ", "Wróć tego dnia, aby ją odebrać", "Almak için o gün tekrar gel", "Kom tillbaka den dagen för att hämta den", "Revino în acea zi pentru a o revendica", "Kom die dag terug om hem op te halen", "Kom tilbake den dagen for å hente den", "Palaa sinä päivänä lunastamaan se", "Gyere vissza azon a napon az átvételhez", "Vrať se ten den a vyzvedni si ji"],
}

if __name__ == "__main__":
    put_game_rows(T)
