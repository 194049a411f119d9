#!/usr/bin/env python3
"""Adds (or replaces) the deregistration window's language rows in
content/lang/LanguageConfig.json (all 25 columns, in the order of their ids)
and its countdown text in the framework's built-in table
content/builtin/Config/GFLanguageConfig.json:
  python3 scripts/templates/login_out_texts.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
GAME = os.path.join(HERE, "..", "..", "content", "lang", "LanguageConfig.json")
FRAME = os.path.join(HERE, "..", "..", "content", "builtin", "Config", "GFLanguageConfig.json")
COLUMNS = ["zh_cn", "zh_tw", "en", "ja", "ko", "ru", "sp", "fr", "po", "ge", "ar", "It", "Ma", "Vi", "In", "Th", "PL",
           "Tr", "Sv", "Ro", "Nl", "Nb", "Fi", "Hu", "Cs"]

T = {
    "LoginOut.Title": ["注销账号", "註銷帳號", "Delete Account", "アカウント削除", "계정 삭제", "Удаление аккаунта", "Eliminar cuenta", "Supprimer le compte", "Excluir conta", "Konto löschen", "حذف الحساب", "Elimina account", "Padam akaun", "Xóa tài khoản", "Hapus akun", "ลบบัญชี", "Usuń konto", "Hesabı sil", "Radera konto", "Șterge contul", "Account verwijderen", "Slett konto", "Poista tili", "Fiók törlése", "Smazat účet"],
    "LoginOut.Tip1": ["注销后，该账号的关卡进度、道具和购买记录将被删除。", "註銷後，該帳號的關卡進度、道具和購買記錄將被刪除。", "Your levels, items and purchases on this account will be deleted.", "このアカウントのレベル、アイテム、購入履歴は削除されます。", "이 계정의 레벨, 아이템, 구매 기록이 삭제됩니다.", "Уровни, предметы и покупки этого аккаунта будут удалены.", "Se borrarán los niveles, objetos y compras de esta cuenta.", "Les niveaux, objets et achats de ce compte seront supprimés.", "Os níveis, itens e compras desta conta serão apagados.", "Level, Gegenstände und Käufe dieses Kontos werden gelöscht.", "سيتم حذف المراحل والعناصر والمشتريات في هذا الحساب.", "Livelli, oggetti e acquisti di questo account verranno eliminati.", "Tahap, item dan pembelian akaun ini akan dipadam.", "Màn chơi, vật phẩm và giao dịch của tài khoản sẽ bị xóa.", "Level, item, dan pembelian akun ini akan dihapus.", "ด่าน ไอเทม และการซื้อของบัญชีนี้จะถูกลบ", "Poziomy, przedmioty i zakupy tego konta zostaną usunięte.", "Bu hesaptaki bölümler, eşyalar ve satın alımlar silinecek.", "Nivåer, föremål och köp på kontot raderas.", "Nivelurile, obiectele și achizițiile contului vor fi șterse.", "Levels, items en aankopen van dit account worden verwijderd.", "Nivåer, gjenstander og kjøp på kontoen slettes.", "Tilin tasot, esineet ja ostot poistetaan.", "A fiók szintjei, tárgyai és vásárlásai törlődnek.", "Úrovně, předměty a nákupy účtu budou smazány."],
    "LoginOut.Tip2": ["删除的数据在任何设备上都无法恢复。", "刪除的資料在任何裝置上都無法恢復。", "Deleted data cannot be restored on any device.", "削除したデータはどの端末でも復元できません。", "삭제된 데이터는 어떤 기기에서도 복구할 수 없습니다.", "Удалённые данные нельзя восстановить ни на одном устройстве.", "Los datos borrados no se pueden recuperar en ningún dispositivo.", "Les données supprimées ne peuvent être restaurées sur aucun appareil.", "Os dados apagados não podem ser recuperados em nenhum aparelho.", "Gelöschte Daten lassen sich auf keinem Gerät wiederherstellen.", "لا يمكن استعادة البيانات المحذوفة على أي جهاز.", "I dati eliminati non si possono recuperare su nessun dispositivo.", "Data yang dipadam tidak boleh dipulihkan pada mana-mana peranti.", "Dữ liệu đã xóa không thể khôi phục trên bất kỳ thiết bị nào.", "Data yang dihapus tidak dapat dipulihkan di perangkat mana pun.", "ข้อมูลที่ลบแล้วกู้คืนไม่ได้บนอุปกรณ์ใด", "Usuniętych danych nie da się przywrócić na żadnym urządzeniu.", "Silinen veriler hiçbir cihazda geri yüklenemez.", "Raderad data kan inte återställas på någon enhet.", "Datele șterse nu pot fi recuperate pe niciun dispozitiv.", "Verwijderde gegevens zijn op geen enkel apparaat terug te halen.", "Slettede data kan ikke gjenopprettes på noen enhet.", "Poistettuja tietoja ei voi palauttaa millään laitteella.", "A törölt adatok egyik eszközön sem állíthatók vissza.", "Smazaná data nelze obnovit na žádném zařízení."],
    "LoginOut.Tip3": ["注销完成后游戏将退出。", "註銷完成後遊戲將退出。", "The game quits once the account is deleted.", "削除が終わるとゲームは終了します。", "계정이 삭제되면 게임이 종료됩니다.", "После удаления аккаунта игра закроется.", "El juego se cerrará al eliminar la cuenta.", "Le jeu se ferme une fois le compte supprimé.", "O jogo fecha quando a conta for excluída.", "Nach dem Löschen wird das Spiel beendet.", "سيُغلق اللعب بعد حذف الحساب.", "Il gioco si chiude dopo l'eliminazione.", "Permainan akan ditutup selepas akaun dipadam.", "Trò chơi sẽ thoát sau khi xóa tài khoản.", "Game akan keluar setelah akun dihapus.", "เกมจะปิดเมื่อลบบัญชีแล้ว", "Po usunięciu konta gra się zamknie.", "Hesap silinince oyun kapanır.", "Spelet avslutas när kontot har raderats.", "Jocul se închide după ștergerea contului.", "Het spel sluit af zodra het account is verwijderd.", "Spillet avsluttes når kontoen er slettet.", "Peli sulkeutuu, kun tili on poistettu.", "A fiók törlése után a játék bezárul.", "Po smazání účtu se hra ukončí."],
    "LoginOut.Policy": ["《隐私政策》", "《隱私政策》", "Privacy Policy", "プライバシーポリシー", "개인정보 처리방침", "Политика конфиденциальности", "Política de privacidad", "Politique de confidentialité", "Política de privacidade", "Datenschutzerklärung", "سياسة الخصوصية", "Informativa sulla privacy", "Dasar Privasi", "Chính sách bảo mật", "Kebijakan Privasi", "นโยบายความเป็นส่วนตัว", "Polityka prywatności", "Gizlilik Politikası", "Integritetspolicy", "Politica de confidențialitate", "Privacybeleid", "Personvernerklæring", "Tietosuojakäytäntö", "Adatvédelmi irányelvek", "Zásady ochrany soukromí"],
    "LoginOut.Agree": ["我已阅读并同意注销须知", "我已閱讀並同意註銷須知", "I have read and agree to the terms above", "上記の内容を読み、同意します", "위 내용을 읽었으며 동의합니다", "Я прочитал(а) и согласен(на)", "He leído y acepto lo anterior", "J'ai lu et j'accepte ce qui précède", "Li e concordo com os termos acima", "Ich habe gelesen und stimme zu", "قرأت ما سبق وأوافق عليه", "Ho letto e accetto quanto sopra", "Saya telah baca dan bersetuju", "Tôi đã đọc và đồng ý", "Saya sudah membaca dan setuju", "ฉันอ่านและยอมรับข้อความข้างต้นแล้ว", "Przeczytałem(-am) i akceptuję", "Okudum ve kabul ediyorum", "Jag har läst och godkänner", "Am citit și sunt de acord", "Ik heb het gelezen en ga akkoord", "Jeg har lest og godtar", "Olen lukenut ja hyväksyn", "Elolvastam és elfogadom", "Přečetl(a) jsem a souhlasím"],
    "LoginOut.Delete": ["确认注销", "確認註銷", "Delete", "削除する", "삭제", "Удалить", "Eliminar", "Supprimer", "Excluir", "Löschen", "حذف", "Elimina", "Padam", "Xóa", "Hapus", "ลบ", "Usuń", "Sil", "Radera", "Șterge", "Verwijderen", "Slett", "Poista", "Törlés", "Smazat"],
    "LoginOut.Cancel": ["取消", "取消", "Cancel", "キャンセル", "취소", "Отмена", "Cancelar", "Annuler", "Cancelar", "Abbrechen", "إلغاء", "Annulla", "Batal", "Hủy", "Batal", "ยกเลิก", "Anuluj", "İptal", "Avbryt", "Anulează", "Annuleren", "Avbryt", "Peruuta", "Mégse", "Zrušit"],
    "LoginOut.Continue": ["继续注销", "繼續註銷", "Continue", "続ける", "계속", "Продолжить", "Continuar", "Continuer", "Continuar", "Weiter", "متابعة", "Continua", "Teruskan", "Tiếp tục", "Lanjutkan", "ดำเนินการต่อ", "Dalej", "Devam", "Fortsätt", "Continuă", "Doorgaan", "Fortsett", "Jatka", "Tovább", "Pokračovat"],
    "LoginOut.Confirm1": ["确定要注销账号吗？", "確定要註銷帳號嗎？", "Do you really want to delete your account?", "本当にアカウントを削除しますか？", "정말 계정을 삭제하시겠습니까?", "Вы точно хотите удалить аккаунт?", "¿Seguro que quieres eliminar tu cuenta?", "Voulez-vous vraiment supprimer votre compte ?", "Quer mesmo excluir sua conta?", "Möchtest du dein Konto wirklich löschen?", "هل تريد حقًا حذف حسابك؟", "Vuoi davvero eliminare il tuo account?", "Betul mahu padam akaun anda?", "Bạn thật sự muốn xóa tài khoản?", "Yakin ingin menghapus akun?", "ต้องการลบบัญชีจริงหรือไม่", "Na pewno chcesz usunąć konto?", "Hesabını silmek istediğine emin misin?", "Vill du verkligen radera kontot?", "Sigur vrei să ștergi contul?", "Wil je je account echt verwijderen?", "Vil du virkelig slette kontoen?", "Haluatko varmasti poistaa tilin?", "Biztosan törlöd a fiókodat?", "Opravdu chceš smazat účet?"],
    "LoginOut.Confirm2": ["最后确认：所有进度将永久丢失，立即注销？", "最後確認：所有進度將永久遺失，立即註銷？", "Last check: all progress is lost for good. Delete now?", "最終確認：すべての進行状況が失われます。今すぐ削除しますか？", "마지막 확인: 모든 진행이 영구 삭제됩니다. 지금 삭제할까요?", "Последнее подтверждение: весь прогресс пропадёт. Удалить?", "Última comprobación: perderás todo. ¿Eliminar ya?", "Dernière vérification : tout sera perdu. Supprimer ?", "Última confirmação: tudo será perdido. Excluir agora?", "Letzte Bestätigung: Alles geht verloren. Jetzt löschen?", "تأكيد أخير: سيضيع كل التقدم. الحذف الآن؟", "Ultima conferma: perderai tutto. Eliminare ora?", "Pengesahan akhir: semua kemajuan hilang. Padam sekarang?", "Xác nhận cuối: mọi tiến trình sẽ mất. Xóa ngay?", "Konfirmasi akhir: semua progres hilang. Hapus sekarang?", "ยืนยันครั้งสุดท้าย: ความคืบหน้าจะหายถาวร ลบเลยไหม", "Ostatnie potwierdzenie: stracisz wszystko. Usunąć?", "Son onay: tüm ilerleme kaybolacak. Şimdi silinsin mi?", "Sista kontroll: allt går förlorat. Radera nu?", "Ultima confirmare: pierzi tot. Ștergi acum?", "Laatste check: alles gaat verloren. Nu verwijderen?", "Siste sjekk: alt går tapt. Slette nå?", "Viimeinen varmistus: kaikki menetetään. Poistetaanko?", "Utolsó megerősítés: minden elvész. Törlöd most?", "Poslední potvrzení: vše bude ztraceno. Smazat?"],
    "LoginOut.Wait": ["请稍候…", "請稍候…", "Please wait…", "お待ちください…", "잠시 기다려 주세요…", "Подождите…", "Espera un momento…", "Veuillez patienter…", "Aguarde…", "Bitte warten…", "يرجى الانتظار…", "Attendi…", "Sila tunggu…", "Vui lòng chờ…", "Mohon tunggu…", "โปรดรอสักครู่…", "Proszę czekać…", "Lütfen bekle…", "Vänta…", "Te rugăm să aștepți…", "Even geduld…", "Vent litt…", "Odota hetki…", "Kérlek, várj…", "Čekejte prosím…"],
    "LoginOut.Suc": ["账号已注销。", "帳號已註銷。", "Your account has been deleted.", "アカウントを削除しました。", "계정이 삭제되었습니다.", "Аккаунт удалён.", "Tu cuenta se ha eliminado.", "Votre compte a été supprimé.", "Sua conta foi excluída.", "Dein Konto wurde gelöscht.", "تم حذف حسابك.", "Il tuo account è stato eliminato.", "Akaun anda telah dipadam.", "Tài khoản của bạn đã bị xóa.", "Akunmu telah dihapus.", "ลบบัญชีของคุณแล้ว", "Konto zostało usunięte.", "Hesabın silindi.", "Ditt konto har raderats.", "Contul tău a fost șters.", "Je account is verwijderd.", "Kontoen din er slettet.", "Tilisi on poistettu.", "A fiókod törölve.", "Tvůj účet byl smazán."],
    "LoginOut.QuitGame": ["退出游戏", "退出遊戲", "Quit Game", "ゲームを終了", "게임 종료", "Выйти из игры", "Salir del juego", "Quitter le jeu", "Sair do jogo", "Spiel beenden", "الخروج من اللعبة", "Esci dal gioco", "Keluar permainan", "Thoát trò chơi", "Keluar game", "ออกจากเกม", "Wyjdź z gry", "Oyundan çık", "Avsluta spelet", "Ieși din joc", "Spel afsluiten", "Avslutt spillet", "Lopeta peli", "Kilépés", "Ukončit hru"],
    "LoginOut.Fail": ["注销失败，请稍后再试。", "註銷失敗，請稍後再試。", "Deleting the account failed. Please try again later.", "削除に失敗しました。後でもう一度お試しください。", "계정 삭제에 실패했습니다. 나중에 다시 시도해 주세요.", "Не удалось удалить аккаунт. Попробуйте позже.", "No se pudo eliminar la cuenta. Inténtalo más tarde.", "La suppression a échoué. Réessayez plus tard.", "Falha ao excluir a conta. Tente mais tarde.", "Löschen fehlgeschlagen. Bitte später erneut versuchen.", "فشل حذف الحساب. حاول لاحقًا.", "Eliminazione non riuscita. Riprova più tardi.", "Gagal memadam akaun. Cuba lagi nanti.", "Xóa tài khoản thất bại. Hãy thử lại sau.", "Gagal menghapus akun. Coba lagi nanti.", "ลบบัญชีไม่สำเร็จ โปรดลองอีกครั้งภายหลัง", "Nie udało się usunąć konta. Spróbuj później.", "Hesap silinemedi. Daha sonra tekrar dene.", "Kontot kunde inte raderas. Försök igen senare.", "Ștergerea a eșuat. Încearcă mai târziu.", "Verwijderen mislukt. Probeer het later opnieuw.", "Sletting mislyktes. Prøv igjen senere.", "Poisto epäonnistui. Yritä myöhemmin uudelleen.", "A törlés sikertelen. Próbáld újra később.", "Smazání se nezdařilo. Zkus to později."],
    "LoginOut.Close": ["关闭", "關閉", "Close", "閉じる", "닫기", "Закрыть", "Cerrar", "Fermer", "Fechar", "Schließen", "إغلاق", "Chiudi", "Tutup", "Đóng", "Tutup", "ปิด", "Zamknij", "Kapat", "Stäng", "Închide", "Sluiten", "Lukk", "Sulje", "Bezárás", "Zavřít"],
}

# The framework's countdown text, in its own table's twenty columns.
FRAME_COLUMNS = ["ZH_CN", "ZH_TW", "EN", "JA", "KO", "RU", "SP", "Fr", "Po", "Ge", "It", "Ma", "In", "Th", "Vi", "PL",
                 "Tr", "Sv", "Ro", "Ni"]
FRAME_TEXTS = {"Logout.uninstall": dict(zip(COLUMNS, T["LoginOut.Delete"]))}


def add_rows(rows, key, row):
    rows[:] = [r for r in rows if r["id"] != key]
    at = next((i for i, r in enumerate(rows) if r["id"] > key), len(rows))
    rows.insert(at, row)


def main():
    with open(GAME, encoding="utf-8") as f:
        data = json.load(f)
    for key in sorted(T):
        assert len(T[key]) == len(COLUMNS), (key, len(T[key]))
        row = {"id": key}
        row.update(zip(COLUMNS, T[key]))
        add_rows(data["Datas"], key, row)
    with open(GAME, "w", encoding="utf-8") as f:
        f.write(json.dumps(data, ensure_ascii=False, indent=1) + "\n")

    with open(FRAME, encoding="utf-8") as f:
        frame = json.load(f)
    game_of = {"ZH_CN": "zh_cn", "ZH_TW": "zh_tw", "EN": "en", "JA": "ja", "KO": "ko", "RU": "ru", "SP": "sp",
               "Fr": "fr", "Po": "po", "Ge": "ge", "It": "It", "Ma": "Ma", "In": "In", "Th": "Th", "Vi": "Vi",
               "PL": "PL", "Tr": "Tr", "Sv": "Sv", "Ro": "Ro", "Ni": "Nl"}
    for key, texts in FRAME_TEXTS.items():
        row = {"id": key}
        row.update({c: texts[game_of[c]] for c in FRAME_COLUMNS})
        frame[:] = [r for r in frame if r["id"] != key] + [row]
    with open(FRAME, "w", encoding="utf-8") as f:
        f.write(json.dumps(frame, ensure_ascii=False, indent=1) + "\n")


if __name__ == "__main__":
    main()
