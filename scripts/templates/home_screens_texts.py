#!/usr/bin/env python3
"""Adds (or replaces) the language rows of the settings and player head
pop-ups in content/lang/LanguageConfig.json (all 25 columns):
  python3 scripts/templates/home_screens_texts.py
Columns: zh_cn zh_tw en ja ko ru sp fr po ge ar It Ma Vi In Th PL Tr Sv Ro Nl Nb Fi Hu Cs
"""
from lang_rows import put_game_rows

T = {
    "SettingUI.Title": ["设置", "設定", "Settings", "設定", "설정", "Настройки", "Ajustes", "Paramètres", "Configurações", "Einstellungen", "الإعدادات", "Impostazioni", "Tetapan", "Cài đặt", "Pengaturan", "การตั้งค่า", "Ustawienia", "Ayarlar", "Inställningar", "Setări", "Instellingen", "Innstillinger", "Asetukset", "Beállítások", "Nastavení"],
    "SettingUI.Share": ["分享", "分享", "Share", "シェア", "공유", "Поделиться", "Compartir", "Partager", "Compartilhar", "Teilen", "مشاركة", "Condividi", "Kongsi", "Chia sẻ", "Bagikan", "แชร์", "Udostępnij", "Paylaş", "Dela", "Distribuie", "Delen", "Del", "Jaa", "Megosztás", "Sdílet"],
    "SettingUI.Feedback": ["反馈", "回饋", "Feedback", "フィードバック", "피드백", "Отзыв", "Opinión", "Avis", "Feedback", "Feedback", "ملاحظات", "Feedback", "Maklum balas", "Góp ý", "Masukan", "ข้อเสนอแนะ", "Opinia", "Geri bildirim", "Feedback", "Feedback", "Feedback", "Tilbakemelding", "Palaute", "Visszajelzés", "Zpětná vazba"],
    "SettingUI.Privacy": ["隐私政策", "隱私政策", "Privacy", "プライバシー", "개인정보", "Конфиденциальность", "Privacidad", "Confidentialité", "Privacidade", "Datenschutz", "الخصوصية", "Privacy", "Privasi", "Quyền riêng tư", "Privasi", "ความเป็นส่วนตัว", "Prywatność", "Gizlilik", "Integritet", "Confidențialitate", "Privacy", "Personvern", "Tietosuoja", "Adatvédelem", "Soukromí"],
    "SettingUI.UserAgreement": ["用户协议", "用戶協議", "Terms", "利用規約", "이용약관", "Условия", "Términos", "Conditions", "Termos", "AGB", "الشروط", "Termini", "Terma", "Điều khoản", "Ketentuan", "ข้อตกลง", "Regulamin", "Koşullar", "Villkor", "Termeni", "Voorwaarden", "Vilkår", "Ehdot", "Feltételek", "Podmínky"],
    "SettingUI.GDPR": ["数据保护", "資料保護", "Data Consent", "データ同意", "데이터 동의", "Согласие на данные", "Datos", "Données", "Dados", "Datenzustimmung", "موافقة البيانات", "Consenso dati", "Persetujuan data", "Đồng ý dữ liệu", "Izin data", "ยินยอมข้อมูล", "Zgoda na dane", "Veri onayı", "Datasamtycke", "Acord date", "Gegevens", "Datasamtykke", "Tietosuostumus", "Adathozzájárulás", "Souhlas s daty"],
    "SettingUI.Restore": ["恢复购买", "恢復購買", "Restore", "購入を復元", "구매 복원", "Восстановить", "Restaurar", "Restaurer", "Restaurar", "Wiederherstellen", "استعادة", "Ripristina", "Pulihkan", "Khôi phục", "Pulihkan", "กู้คืน", "Przywróć", "Geri yükle", "Återställ", "Restaurează", "Herstellen", "Gjenopprett", "Palauta", "Visszaállítás", "Obnovit"],
    "PlayerHeadUI.Title": ["个人资料", "個人資料", "Profile", "プロフィール", "프로필", "Профиль", "Perfil", "Profil", "Perfil", "Profil", "الملف الشخصي", "Profilo", "Profil", "Hồ sơ", "Profil", "โปรไฟล์", "Profil", "Profil", "Profil", "Profil", "Profiel", "Profil", "Profiili", "Profil", "Profil"],
    "PlayerHeadUI.NickLabel": ["昵称", "暱稱", "Name", "名前", "닉네임", "Имя", "Nombre", "Nom", "Nome", "Name", "الاسم", "Nome", "Nama", "Tên", "Nama", "ชื่อ", "Nazwa", "Ad", "Namn", "Nume", "Naam", "Navn", "Nimi", "Név", "Jméno"],
    "PlayerHeadUI.NickName": ["输入昵称", "輸入暱稱", "Enter a name", "名前を入力", "닉네임 입력", "Введите имя", "Escribe un nombre", "Entrez un nom", "Digite um nome", "Name eingeben", "أدخل اسمًا", "Inserisci un nome", "Masukkan nama", "Nhập tên", "Masukkan nama", "ใส่ชื่อ", "Wpisz nazwę", "Bir ad gir", "Ange ett namn", "Introdu un nume", "Voer een naam in", "Skriv et navn", "Kirjoita nimi", "Adj meg egy nevet", "Zadej jméno"],
    "PlayerHeadUI.Save": ["保存", "儲存", "Save", "保存", "저장", "Сохранить", "Guardar", "Enregistrer", "Salvar", "Speichern", "حفظ", "Salva", "Simpan", "Lưu", "Simpan", "บันทึก", "Zapisz", "Kaydet", "Spara", "Salvează", "Opslaan", "Lagre", "Tallenna", "Mentés", "Uložit"],
}

if __name__ == "__main__":
    put_game_rows(T)
