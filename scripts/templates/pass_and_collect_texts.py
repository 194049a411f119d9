#!/usr/bin/env python3
"""Puts the texts of home's feature entries, the season pass windows and the
collect-car windows into the game's language table (25 columns, in the
order of lang_rows.COLUMNS):
  python3 scripts/templates/pass_and_collect_texts.py
"""
from lang_rows import put_game_rows

# zh_cn, zh_tw, en, ja, ko, ru, sp, fr, po, ge, ar, It, Ma, Vi, In, Th, PL, Tr, Sv, Ro, Nl, Nb, Fi, Hu, Cs
TEXTS = {
    "ZELK.btn_HundredRace.start": [
        "开始", "開始", "Join", "参加", "참가", "Участвовать", "Unirse", "Rejoindre", "Entrar", "Mitmachen", "انضم",
        "Partecipa", "Sertai", "Tham gia", "Ikut", "เข้าร่วม", "Dołącz", "Katıl", "Gå med", "Intră", "Meedoen",
        "Bli med", "Liity", "Csatlakozz", "Připojit"],
    "HomeUI.PiggyFull": [
        "已满", "已滿", "Full", "満タン", "가득 참", "Полна", "Lleno", "Plein", "Cheio", "Voll", "ممتلئ", "Pieno",
        "Penuh", "Đầy", "Penuh", "เต็ม", "Pełna", "Dolu", "Full", "Plină", "Vol", "Full", "Täynnä", "Tele", "Plná"],
    "PassUI.passActive": [
        "高级通行证已激活", "高級通行證已啟用", "Premium pass already active", "プレミアムパスは有効です",
        "프리미엄 패스가 이미 활성화됨", "Премиум-пропуск уже активен", "El pase premium ya está activo",
        "Le pass premium est déjà actif", "O passe premium já está ativo", "Premium-Pass ist bereits aktiv",
        "التذكرة المميزة مفعّلة بالفعل", "Il pass premium è già attivo", "Pas premium sudah aktif",
        "Thẻ cao cấp đã được kích hoạt", "Pass premium sudah aktif", "บัตรพรีเมียมเปิดใช้งานแล้ว",
        "Przepustka premium jest już aktywna", "Premium bilet zaten etkin", "Premiumpasset är redan aktivt",
        "Permisul premium este deja activ", "Premiumpas is al actief", "Premiumpasset er allerede aktivt",
        "Premium-passi on jo käytössä", "A prémium bérlet már aktív", "Prémiová propustka je již aktivní"],
    "PassUI.Free": [
        "免费", "免費", "Free", "無料", "무료", "Бесплатно", "Gratis", "Gratuit", "Grátis", "Gratis", "مجاني",
        "Gratis", "Percuma", "Miễn phí", "Gratis", "ฟรี", "Darmowe", "Ücretsiz", "Gratis", "Gratuit", "Gratis",
        "Gratis", "Ilmainen", "Ingyenes", "Zdarma"],
    "PassUI.Premium": [
        "高级", "高級", "Premium", "プレミアム", "프리미엄", "Премиум", "Premium", "Premium", "Premium", "Premium",
        "مميز", "Premium", "Premium", "Cao cấp", "Premium", "พรีเมียม", "Premium", "Premium", "Premium", "Premium",
        "Premium", "Premium", "Premium", "Prémium", "Prémiové"],
    "PassUI.BuyPremium": [
        "解锁高级", "解鎖高級", "Get Premium", "プレミアム入手", "프리미엄 받기", "Купить премиум", "Obtener premium",
        "Passer premium", "Obter premium", "Premium holen", "احصل على المميز", "Ottieni premium", "Dapatkan premium",
        "Nhận cao cấp", "Dapatkan premium", "รับพรีเมียม", "Kup premium", "Premium al", "Skaffa premium",
        "Obține premium", "Premium nemen", "Skaff premium", "Hanki premium", "Prémium kérése", "Získat prémium"],
    "PassUI.Claim": [
        "领取", "領取", "Claim", "受け取る", "받기", "Забрать", "Reclamar", "Récupérer", "Resgatar", "Abholen",
        "استلم", "Riscuoti", "Tuntut", "Nhận", "Klaim", "รับ", "Odbierz", "Al", "Hämta", "Revendică", "Ophalen",
        "Hent", "Lunasta", "Begyűjtés", "Vyzvednout"],
    "PassUI.Level": [
        "等级", "等級", "Level", "レベル", "레벨", "Уровень", "Nivel", "Niveau", "Nível", "Stufe", "المستوى", "Livello",
        "Tahap", "Cấp", "Level", "เลเวล", "Poziom", "Seviye", "Nivå", "Nivel", "Level", "Nivå", "Taso", "Szint",
        "Úroveň"],
    "PassInfoUI.Title": [
        "通行证规则", "通行證規則", "Pass Rules", "パスのルール", "패스 규칙", "Правила пропуска", "Reglas del pase",
        "Règles du pass", "Regras do passe", "Pass-Regeln", "قواعد التذكرة", "Regole del pass", "Peraturan pas",
        "Luật thẻ", "Aturan pass", "กติกาบัตร", "Zasady przepustki", "Bilet kuralları", "Passregler",
        "Regulile permisului", "Pasregels", "Passregler", "Passin säännöt", "A bérlet szabályai",
        "Pravidla propustky"],
    "PassInfoUI.Des": [
        "通关获得燃料，提升通行证等级。每级都有免费奖励，购买高级通行证后还可领取高级奖励。",
        "通關獲得燃料，提升通行證等級。每級都有免費獎勵，購買高級通行證後還可領取高級獎勵。",
        "Win levels to earn fuel and raise your pass level. Every level has a free reward; the premium pass adds a premium one.",
        "レベルをクリアして燃料を集め、パスのレベルを上げよう。各レベルに無料報酬があり、プレミアムパスで追加報酬も。",
        "레벨을 깨서 연료를 얻고 패스 레벨을 올리세요. 레벨마다 무료 보상이 있고, 프리미엄 패스로 추가 보상도 받아요.",
        "Проходите уровни, собирайте топливо и повышайте уровень пропуска. На каждом уровне есть бесплатная награда, премиум-пропуск добавляет ещё одну.",
        "Gana niveles para conseguir combustible y subir tu pase. Cada nivel tiene una recompensa gratis; el pase premium añade otra.",
        "Gagne des niveaux pour obtenir du carburant et monter ton pass. Chaque niveau offre une récompense gratuite ; le pass premium en ajoute une.",
        "Vença níveis para ganhar combustível e subir o passe. Cada nível tem uma recompensa grátis; o passe premium acrescenta outra.",
        "Gewinne Level, sammle Treibstoff und steigere deinen Pass. Jede Stufe hat eine Gratis-Belohnung, der Premium-Pass eine weitere.",
        "اربح المستويات لتجمع الوقود وترفع مستوى التذكرة. لكل مستوى مكافأة مجانية، والتذكرة المميزة تضيف مكافأة أخرى.",
        "Vinci livelli per ottenere carburante e salire nel pass. Ogni livello ha un premio gratis; il pass premium ne aggiunge un altro.",
        "Menangi tahap untuk mendapat bahan api dan naikkan tahap pas. Setiap tahap ada ganjaran percuma; pas premium menambah satu lagi.",
        "Thắng màn để nhận nhiên liệu và tăng cấp thẻ. Mỗi cấp có phần thưởng miễn phí; thẻ cao cấp thêm một phần nữa.",
        "Menangkan level untuk dapat bahan bakar dan naikkan level pass. Tiap level ada hadiah gratis; pass premium menambah satu lagi.",
        "ผ่านด่านเพื่อรับเชื้อเพลิงและเพิ่มเลเวลบัตร ทุกเลเวลมีรางวัลฟรี บัตรพรีเมียมเพิ่มรางวัลพิเศษ",
        "Wygrywaj poziomy, zbieraj paliwo i podnoś poziom przepustki. Każdy poziom ma darmową nagrodę, premium dodaje kolejną.",
        "Seviyeleri geçerek yakıt kazan ve biletini yükselt. Her seviyede ücretsiz ödül var; premium bilet bir tane daha ekler.",
        "Vinn nivåer för att få bränsle och höja passet. Varje nivå har en gratis belöning; premiumpasset ger en till.",
        "Câștigă niveluri ca să primești combustibil și să urci permisul. Fiecare nivel are o recompensă gratuită; premium adaugă una.",
        "Win levels om brandstof te verdienen en je pas te verhogen. Elk level heeft een gratis beloning; de premiumpas geeft er nog een.",
        "Vinn nivåer for å få drivstoff og heve passet. Hvert nivå har en gratis belønning; premiumpasset gir en til.",
        "Voita tasoja, kerää polttoainetta ja nosta passisi tasoa. Joka tasolla on ilmainen palkinto, premium tuo lisää.",
        "Nyerj szinteket üzemanyagért, és emeld a bérleted szintjét. Minden szinten van ingyenes jutalom, a prémium még egyet ad.",
        "Vyhrávej úrovně, sbírej palivo a zvyšuj úroveň propustky. Každá úroveň má odměnu zdarma, prémiová přidá další."],
    "PremiumPassBuyUI.Title": [
        "高级通行证", "高級通行證", "Premium Pass", "プレミアムパス", "프리미엄 패스", "Премиум-пропуск", "Pase premium",
        "Pass premium", "Passe premium", "Premium-Pass", "التذكرة المميزة", "Pass premium", "Pas premium",
        "Thẻ cao cấp", "Pass premium", "บัตรพรีเมียม", "Przepustka premium", "Premium bilet", "Premiumpass",
        "Permis premium", "Premiumpas", "Premiumpass", "Premium-passi", "Prémium bérlet", "Prémiová propustka"],
    "PremiumPassBuyUI.NormalDes": [
        "解锁本季全部高级奖励", "解鎖本季全部高級獎勵", "Unlocks every premium reward this season",
        "今シーズンのプレミアム報酬をすべて解放", "이번 시즌 프리미엄 보상 모두 잠금 해제",
        "Открывает все премиум-награды сезона", "Desbloquea todas las recompensas premium de la temporada",
        "Débloque toutes les récompenses premium de la saison", "Desbloqueia todas as recompensas premium da temporada",
        "Schaltet alle Premium-Belohnungen der Saison frei", "يفتح كل المكافآت المميزة لهذا الموسم",
        "Sblocca tutti i premi premium della stagione", "Membuka semua ganjaran premium musim ini",
        "Mở khóa mọi phần thưởng cao cấp mùa này", "Membuka semua hadiah premium musim ini",
        "ปลดล็อกรางวัลพรีเมียมทั้งหมดของซีซันนี้", "Odblokowuje wszystkie nagrody premium sezonu",
        "Bu sezonun tüm premium ödüllerini açar", "Låser upp alla premiumbelöningar denna säsong",
        "Deblochează toate recompensele premium ale sezonului", "Ontgrendelt alle premiumbeloningen van dit seizoen",
        "Låser opp alle premiumbelønninger denne sesongen", "Avaa kaikki kauden premium-palkinnot",
        "Feloldja a szezon összes prémium jutalmát", "Odemkne všechny prémiové odměny sezóny"],
    "PremiumPassBuyUI.SuperDes": [
        "高级奖励外加一份豪华礼包", "高級獎勵外加一份豪華禮包", "Premium rewards and a bonus pack",
        "プレミアム報酬に特典パック付き", "프리미엄 보상과 보너스 팩", "Премиум-награды и бонусный набор",
        "Recompensas premium y un paquete extra", "Récompenses premium et un pack bonus",
        "Recompensas premium e um pacote bônus", "Premium-Belohnungen und ein Bonuspaket",
        "مكافآت مميزة وحزمة إضافية", "Premi premium e un pacchetto bonus", "Ganjaran premium dan pek bonus",
        "Phần thưởng cao cấp và gói thưởng thêm", "Hadiah premium dan paket bonus",
        "รางวัลพรีเมียมพร้อมแพ็กโบนัส", "Nagrody premium i pakiet bonusowy", "Premium ödüller ve bonus paket",
        "Premiumbelöningar och ett bonuspaket", "Recompense premium și un pachet bonus",
        "Premiumbeloningen en een bonuspakket", "Premiumbelønninger og en bonuspakke",
        "Premium-palkinnot ja bonuspaketti", "Prémium jutalmak és egy bónuszcsomag", "Prémiové odměny a bonusový balíček"],
    "ActiveRewardUI.Buff": [
        "双倍收集", "雙倍收集", "Double collect", "収集2倍", "수집 2배", "Двойной сбор", "Recolecta doble",
        "Collecte double", "Coleta dupla", "Doppelt sammeln", "جمع مضاعف", "Raccolta doppia", "Kumpul berganda",
        "Thu thập gấp đôi", "Kumpul ganda", "เก็บสองเท่า", "Podwójne zbieranie", "Çift toplama", "Dubbel insamling",
        "Colectare dublă", "Dubbel verzamelen", "Dobbel innsamling", "Tupla keräys", "Dupla gyűjtés", "Dvojitý sběr"],
    "ActiveDesUI.Title": [
        "收集车辆规则", "收集車輛規則", "Collect Cars Rules", "車集めのルール", "차량 수집 규칙", "Правила сбора машин",
        "Reglas de coches", "Règles de la collecte", "Regras da coleta", "Regeln: Autos sammeln", "قواعد جمع السيارات",
        "Regole della raccolta", "Peraturan kumpul kereta", "Luật thu thập xe", "Aturan kumpul mobil",
        "กติกาการสะสมรถ", "Zasady zbierania aut", "Araba toplama kuralları", "Regler för bilinsamling",
        "Regulile colectării", "Regels auto's verzamelen", "Regler for bilinnsamling", "Autojen keräyksen säännöt",
        "Autógyűjtés szabályai", "Pravidla sběru aut"],
    "ActiveDesUI.Des": [
        "通关时开走指定大小的车辆即可收集。每级需要更多车辆并给予奖励；双倍收集奖励会在一段时间内让每辆车算两次。",
        "通關時開走指定大小的車輛即可收集。每級需要更多車輛並給予獎勵；雙倍收集獎勵會在一段時間內讓每輛車算兩次。",
        "Send cars of the shown size off the board in won levels. Each event level needs more cars and gives a reward; a double-collect reward counts every car twice for a while.",
        "クリアしたレベルで表示サイズの車を出すと集まります。各段階でより多くの車が必要で報酬がもらえます。収集2倍はしばらく車を2台分数えます。",
        "이긴 레벨에서 표시된 크기의 차를 내보내면 수집돼요. 단계마다 더 많은 차가 필요하고 보상을 줘요. 수집 2배는 잠시 동안 차를 두 번 세요.",
        "Выводите машины нужного размера в выигранных уровнях. Каждый этап требует больше машин и даёт награду; двойной сбор какое-то время считает каждую машину дважды.",
        "Saca coches del tamaño indicado en los niveles ganados. Cada nivel pide más coches y da un premio; la recolecta doble cuenta cada coche dos veces por un tiempo.",
        "Fais sortir les voitures de la taille indiquée dans les niveaux gagnés. Chaque palier demande plus de voitures et offre une récompense ; la collecte double compte chaque voiture deux fois pendant un moment.",
        "Tire carros do tamanho mostrado nos níveis vencidos. Cada etapa pede mais carros e dá um prêmio; a coleta dupla conta cada carro duas vezes por um tempo.",
        "Fahre in gewonnenen Leveln Autos der gezeigten Größe vom Brett. Jede Stufe braucht mehr Autos und gibt eine Belohnung; Doppelt sammeln zählt jedes Auto eine Weile doppelt.",
        "أخرج السيارات بالحجم المعروض في المستويات التي تفوز بها. كل مرحلة تحتاج سيارات أكثر وتمنح مكافأة؛ الجمع المضاعف يحسب كل سيارة مرتين لفترة.",
        "Fai uscire le auto della taglia indicata nei livelli vinti. Ogni tappa chiede più auto e dà un premio; la raccolta doppia conta ogni auto due volte per un po'.",
        "Keluarkan kereta bersaiz yang ditunjuk dalam tahap yang dimenangi. Setiap tahap perlukan lebih kereta dan beri ganjaran; kumpul berganda kira setiap kereta dua kali untuk seketika.",
        "Đưa xe đúng cỡ ra khỏi bàn trong các màn thắng. Mỗi mốc cần nhiều xe hơn và có thưởng; thu thập gấp đôi tính mỗi xe hai lần trong một lúc.",
        "Keluarkan mobil berukuran yang ditunjukkan di level yang dimenangkan. Tiap tahap butuh lebih banyak mobil dan memberi hadiah; kumpul ganda menghitung tiap mobil dua kali untuk sementara.",
        "นำรถขนาดที่กำหนดออกจากกระดานในด่านที่ชนะ แต่ละขั้นต้องใช้รถมากขึ้นและให้รางวัล การเก็บสองเท่าจะนับรถแต่ละคันสองครั้งชั่วคราว",
        "Wyprowadzaj auta wskazanego rozmiaru w wygranych poziomach. Każdy etap wymaga więcej aut i daje nagrodę; podwójne zbieranie przez chwilę liczy każde auto dwa razy.",
        "Kazandığın seviyelerde gösterilen boyuttaki arabaları tahtadan çıkar. Her aşama daha fazla araba ister ve ödül verir; çift toplama bir süre her arabayı iki kez sayar.",
        "Kör ut bilar av visad storlek i vunna nivåer. Varje steg kräver fler bilar och ger en belöning; dubbel insamling räknar varje bil två gånger en stund.",
        "Scoate mașini de mărimea arătată în nivelurile câștigate. Fiecare treaptă cere mai multe mașini și dă o recompensă; colectarea dublă numără fiecare mașină de două ori o vreme.",
        "Rijd auto's van de getoonde maat weg in gewonnen levels. Elke stap vraagt meer auto's en geeft een beloning; dubbel verzamelen telt elke auto een tijdje dubbel.",
        "Kjør ut biler av vist størrelse i vunne nivåer. Hvert trinn krever flere biler og gir en belønning; dobbel innsamling teller hver bil to ganger en stund.",
        "Aja näytetyn kokoisia autoja pois voitetuissa tasoissa. Jokainen vaihe vaatii enemmän autoja ja antaa palkinnon; tupla keräys laskee jokaisen auton hetken kahdesti.",
        "Vidd ki a jelzett méretű autókat a megnyert szinteken. Minden fokozat több autót kér és jutalmat ad; a dupla gyűjtés egy ideig minden autót kétszer számol.",
        "Vyjeď s auty ukázané velikosti ve vyhraných úrovních. Každý stupeň chce víc aut a dává odměnu; dvojitý sběr chvíli počítá každé auto dvakrát."],
}

if __name__ == "__main__":
    put_game_rows(TEXTS)
