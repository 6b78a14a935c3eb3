/*
 * Builds the bilingual help texts of the interface's controls from fixed tables and returns each
 * as a finished juce::String. Each table entry holds four ASCII English strings and four UTF-8
 * Portuguese strings. Each public helpTextFor function picks an entry, clamping an index past the
 * end to the last entry, and adds a composed title beginning where the entry stores only the rest
 * of its title. It then hands the parts to helpTextOf, which reads currentUiLanguage on every call
 * and caches nothing, so calling the same function after a language change yields the new
 * language's text.
 */
#include "ui/theme/HelpTexts.h"

#include "ui/theme/UiLanguage.h"

#include <algorithm>
#include <iterator>

namespace
{
// The four parts of one help text in one language: the title line and the three
// bodies that go under the headings. English is ASCII, Portuguese UTF-8.
struct HelpRow
{
    // The title line. Most tables store it whole, such as TIPS / Contextual help, but the slot,
    // DNA and module tables and the shared MIX row store only its tail. For those, the caller
    // composes the beginning that helpTextOf puts in front: SNAPSHOT plus a letter, DNA, a module
    // name, or a module name plus MIX. Changing one of those tails changes the title on every
    // control that shares the row.
    const char* title;
    // Second part handed to makeHelpTextEnglish or makeHelpTextPortuguese. In the shared MIX row,
    // the Portuguese version of this part carries the {factoryMix} marker, which
    // helpTextForModuleMix swaps for the module's percentage. That replacement is applied only to
    // the MIX texts, so a marker placed in any other row would stay as written.
    const char* what;
    // Third part, passed between what and how. helpTextOf forwards each part in the same position
    // for both languages, so the English and Portuguese halves of a row have to keep the same
    // order of meaning.
    const char* sound;
    // Fourth and last part. The rows are brace-initialised by position, so reordering these four
    // members would move every string into a different part of every text.
    const char* how;
};

// One row of a table in both languages.
struct BilingualRow
{
    // Brace-initialised first in each row. Read whenever currentUiLanguage is anything other than
    // 1, so it is also the fallback for an unexpected language value, and every row needs a
    // complete English half.
    HelpRow english;
    // Brace-initialised second in each row. Read only when currentUiLanguage equals 1; its four
    // strings are decoded with juce::String::fromUTF8 before they are passed on.
    HelpRow portuguese;
};

// Stands in the Portuguese MIX text for the module's factory mix in percent.
constexpr const char* factoryMixMarker = "{factoryMix}";

// Module names in the order of the module switches and mixes.
const char* const moduleNames[] { "OCTAVER", "DRIVE", "FILTER", "CHORUS", "SYNTH", "SPACE", "CAB IR" };

// Each module's factory mix in percent, named by the Portuguese MIX help text.
const int factoryMixPercent[] { 42, 52, 38, 34, 34, 25, 58 };

// The mode buttons: LIVE, HYBRID, SYNTH.
const BilingualRow modeRows[] = {
    { { "LIVE / Real bass", "Your physical interface input is the main instrument; the internal MIDI synth is not added.", "Preserves the direct bass response through conditioning, Engine, DNA, modules, EQ and output.", "Use for a plugged-in bass. If nothing reacts, check the input channel and AUDIO IN meter." },
      { "LIVE / Baixo real", "A entrada física da sua interface é o instrumento principal. O sintetizador MIDI interno não é acrescentado ao sinal.", "Preserva a resposta direta do seu baixo e ainda passa pelo condicionamento, Engine, DNA, módulos, EQ e OUTPUT.", "Use para tocar ou gravar um baixo conectado. Se nada reagir, verifique o canal de entrada e o medidor AUDIO IN no rodapé." } },
    { { "HYBRID / Bass + neural", "Keeps real bass audible and adds MIDI. Tracked octaver and layers can follow detected notes.", "Keeps your attack and identity while adding sub, harmonics or synthetic texture.", "Send MIDI for the synth voice and play clean, stable notes for tracking." },
      { "HYBRID / Baixo + Neural", "Mantém o baixo real audível e acrescenta o instrumento MIDI. O octaver e as camadas rastreadas podem seguir a nota detectada no baixo.", "Preserva o ataque e a identidade do instrumento físico enquanto acrescenta subgrave, harmônicos ou textura sintética.", "Use quando quiser um baixo maior. Envie notas MIDI para ouvir o sintetizador MIDI; toque notas limpas e estáveis para as camadas rastreadas." } },
    { { "SYNTH / Neural instrument", "The physical input feeds analysis, tuner and the tracked neural layer; its dry bass signal is not audible. MIDI can also play the instrument.", "Turns KESTRAMON into a neural instrument: your bass can trigger the sound, while MIDI remains available for composition.", "Select SYNTH, connect the bass, play clean notes and raise SYNTH LAYER in Advanced if needed. A MIDI keyboard can play it too." },
      { "SYNTH / Instrumento Neural", "A entrada física alimenta os medidores, o afinador e a camada neural rastreada; o baixo seco não fica audível. MIDI também pode tocar o instrumento.", "Transforma o KESTRAMON em um instrumento neural: seu baixo pode disparar o som, e MIDI continua disponível para composição.", "Selecione SYNTH, conecte o baixo, toque notas limpas e aumente SYNTH LAYER no Advanced se necessário. Um teclado MIDI também funciona." } }
};

// The editor's scene box.
const BilingualRow snapshotPresetRow {
    { "Cognitive Snapshot / Full preset", "Loads a complete scene: mode, Engine, DNA, macros, modules, EQ and internal controls.", "Each snapshot is a ready-made musical intention, not just an EQ curve.", "Choose one as a starting point, then use A-D and CAPTURE for your own sounds." },
    { "Cognitive Snapshot / Preset completo", "Carrega uma cena sonora inteira, não apenas um EQ: modo, Engine, DNA, macros, módulos e controles internos mudam em conjunto.", "Cada nome representa uma intenção pronta, como Studio Session, Modern Metal, Dream Ambient ou Slap Master.", "Escolha uma cena como ponto de partida. A troca é instantânea; use os slots A–D e CAPTURE para armazenar suas próprias alterações." }
};

// The TIPS button.
const BilingualRow tipsRow {
    { "TIPS / Contextual help", "Turns all explanatory balloons on or off and saves that preference with the plugin state.", "It never changes audio, DSP, presets or learning.", "Leave it ON while learning KESTRAMON; turn it OFF for a cleaner performance view." },
    { "TIPS / Ajuda contextual", "Liga ou desliga todos os balões explicativos da interface. A preferência fica salva junto do estado do plugin.", "Não altera absolutamente nada no áudio, no DSP, nos presets ou no aprendizado do instrumento.", "Deixe ON enquanto conhece o KESTRAMON; mude para OFF quando já dominar os controles ou durante uma apresentação." }
};

// The LEARN TONE button.
const BilingualRow learnToneRow {
    { "LEARN TONE / Instrument profile", "Learns 30 seconds of usable signal, including band balance, dynamics and noise floor. Silence does not count.", "Creates a persistent profile that N.I.N.A. can use for more personal decisions.", "Play softly, loudly and across the neck. Repeat after changing bass, strings, pickups or gain." },
    { "LEARN TONE / Perfil do instrumento", "Registra 30 segundos de sinal realmente utilizável. O silêncio não entra na contagem. Aprende o equilíbrio das cinco bandas, a faixa dinâmica e o piso de ruído.", "Cria um perfil persistente do seu baixo; o Engine N.I.N.A. usa esse perfil para tomar decisões mais personalizadas sem mover seus controles.", "Toque forte, suave e em diferentes regiões do braço. Repita o processo sempre que trocar de baixo, cordas, captadores, ganho da interface ou técnica principal." }
};

// The six macro knobs: TONE, LOW END, MOVEMENT, EDGE, AMBIENCE, MIX.
const BilingualRow macroRows[] = {
    { { "TONE / Harmonic colour", "Controls density, saturation, brightness and synthetic morph per Engine.", "Moves from clean and round to rich and gritty.", "Adjust on sustained notes." },
      { "TIMBRE / Superfície harmônica", "Controla densidade, saturação, brilho e morph sintético por meio de uma receita diferente em cada Engine.", "À esquerda, o baixo soa mais limpo e arredondado; à direita, mais rico, áspero ou agressivo. Não é apenas um drive comum.", "Ajuste enquanto ouve notas longas. Trocar o Engine muda a interpretação do mesmo valor." } },
    { { "LOW END / Engine weight", "Sets added weight through octaver, tracked sub and neural layers.", "Makes the bass feel larger without being a simple EQ boost.", "Raise until it meets the kick without mud." },
      { "GRAVES / Peso do som", "Define quanto peso adicional a personalidade cria por meio do octaver, do subgrave rastreado, da camada neural e do comportamento dos graves.", "Aumenta o tamanho e a base do som, mas não é o mesmo que EQ WEIGHT / 55 Hz na tela Advanced.", "Aumente até o baixo parecer maior e, então, confira junto ao bumbo. Se ficar embolado, recue antes de cortar todos os graves no EQ." } },
    { { "MOVEMENT / Modulation", "Drives chorus, filter response and internal movement.", "Moves from stable to breathing, sweeping and wide.", "Use small values for life and larger values for obvious motion." },
      { "MOVIMENTO / Modulação", "Controla a modulação: velocidade e profundidade do chorus, resposta do filtro e movimentos internos definidos pelo Engine.", "Vai de um timbre estável a respirações, varreduras e largura em movimento. Os graves permanecem mais protegidos que os agudos.", "Use pouco para dar vida e mais para obter efeitos evidentes. Em notas sustentadas, é mais fácil encontrar o ponto ideal." } },
    { { "EDGE / Musical instability", "Raises fuzz, resonance, harmonic variation and reactive behaviour.", "Adds musical unpredictability without choosing notes.", "Start low and raise it inside the groove." },
      { "ATAQUE / Instabilidade musical", "Aumenta fuzz, ressonância, variação harmônica e comportamento reativo. No JOKER, também intensifica seus quatro gestos.", "Acrescenta imprevisibilidade controlada sem escolher notas por você. Valores altos podem dominar a percepção do ataque e da afinação.", "Comece com um valor baixo e aumente enquanto toca o groove real. Use valores altos como parte do arranjo, não apenas em solos." } },
    { { "AMBIENCE / Depth", "Controls the depth and width of the space layer.", "Creates depth while protecting the sub centre.", "Increase gradually in context." },
      { "AMBIÊNCIA / Profundidade", "Controla a quantidade e, dependendo do Engine, o tempo, o feedback e a largura da camada de ambiência, com corte de graves no sinal processado.", "Cria profundidade sem enviar todo o subgrave para as laterais. Em alguns Engines, também pode interagir com chorus e textura.", "Ajuste dentro da mixagem. Use menos no palco ou em riffs rápidos; aumente gradualmente para ambient e notas longas." } },
    { { "MIX / Full personality", "Mixes dry conditioned bass with the complete VARN chain.", "At zero the Engine is dry; at 100% the full recipe is heard.", "Compare at matched volume so loudness is not mistaken for quality." },
      { "MIX / Personalidade completa", "Mistura o baixo anterior ao Engine com toda a cadeia VARN: personalidade, octaver, drive, filtro, chorus, synth e space.", "Em 0%, o Engine fica sem processamento, mas o condicionamento inicial, o EQ de cinco bandas e o OUTPUT permanecem ativos. Em 100%, você ouve a receita completa.", "Use para decidir quanto do KESTRAMON entra no seu som. Compare em volumes semelhantes para não confundir mais alto com melhor." } }
};

// The five engine buttons, in the order of the engine choices.
const BilingualRow engineRows[] = {
    { { "TEQUILA / Organic heat", "A warm physical personality inspired by tube and tape.", "Thickens the bass while keeping its centre and touch.", "Use for vintage, rock and warm tones." },
      { "TEQUILA / Calor orgânico", "Uma personalidade quente e física, inspirada em válvula e fita: saturação assimétrica, memória magnética, corpo e sag controlado.", "Engrossa o som sem transformar o baixo em um sintetizador; mantém o centro firme e reage organicamente à intensidade da palheta ou dos dedos.", "Use em sons vintage, rock, soul e timbres que precisem de calor. TEXTURE acrescenta saturação; dose WEIGHT e MOTION com naturalidade." } },
    { { "AI MENTOR / Clean control", "A clean, stable personality that respects transients and mix clarity.", "Defines notes and dynamics without erasing the instrument.", "Use when the bass must sit quickly in a mix." },
      { "AI MENTOR / Controle limpo", "Uma personalidade limpa e estável, atenta aos transientes. Prioriza nivelamento, ataque inteligível, graves controlados e bom encaixe na mixagem.", "Reduz excessos sem apagar a identidade; é o Engine mais previsível para definir notas, slap e dinâmica de estúdio.", "Use quando o baixo precisar se encaixar rapidamente na mixagem. Comece aqui para comparar os outros Engines sem se deixar enganar pelo volume." } },
    { { "JOKER / Controlled chaos", "A note-reactive personality with musical BITE, DROP, SQUAWK and FRACTURE gestures.", "Combines fuzz, filter, sub and harmonic fragments with controlled variation.", "Raise CHAOS and play separate notes to hear each gesture." },
      { "JOKER / Caos controlado", "Uma personalidade reativa. Novas notas podem disparar os gestos musicais BITE, DROP, SQUAWK ou FRACTURE, conduzidos pelo ataque e pela sequência tocada.", "Combina fuzz, pulso de subgrave, filtro e fragmentos harmônicos. O resultado varia, mas não é uma animação aleatória desconectada do áudio.", "Use quando quiser identidade agressiva e surpresa controlada. CHAOS aumenta a instabilidade; toque notas separadas para perceber cada gesto." } },
    { { "FUTURE ADVISER / Modern expansion", "A high-definition personality with firm lows, modern harmonics and controlled width.", "Expands the bass above the low end without spreading the sub.", "Use for modern metal, pop, scoring and cyber bass." },
      { "FUTURE ADVISER / Expansão moderna", "Uma personalidade moderna e de alta definição: graves firmes, harmônicos cristalinos, camada sintética e largura concentrada acima dos graves.", "Deixa o baixo amplo e futurista sem espalhar o subgrave. TEXTURE colore os harmônicos; WEIGHT e SPACE constroem escala e profundidade.", "Use em metal moderno, pop, trilhas e cyber bass. Verifique em mono para decidir quanto de MOTION e SPACE a mixagem comporta." } },
    { { "N.I.N.A. / Adaptive profile", "Compares your current playing with Bass Vision and the learned instrument profile.", "Adapts correction to a dark, bright, unstable or low-end-poor instrument.", "Run LEARN TONE first, then play normally." },
      { "N.I.N.A. / Perfil adaptativo", "Compara o que você toca agora com o Bass Vision, a estabilidade e o perfil salvo pelo LEARN TONE. Adapta o processamento sem mover parâmetros.", "Compensa de maneiras diferentes um instrumento escuro, brilhante, instável ou com poucos graves; a resposta evolui com os dados aprendidos.", "Primeiro, execute LEARN TONE. Depois, toque normalmente e use os macros para indicar sua intenção; a N.I.N.A. cuida da correção fina em tempo real." } }
};

// The slot buttons A to D share one text; the stored title is the role after "SNAPSHOT <letter> / ".
const BilingualRow snapshotSlotRow {
    { "Quick recall", "Recalls the complete scene stored in this A-D slot.", "Mode, Engine, DNA, macros, modules, EQ and internal controls can all change at once.", "Click to recall. Use CAPTURE to save the current sound into this slot." },
    { "Recuperação rápida", "Recupera do slot uma cena completa: modo, Engine, DNA, macros, módulos, EQ e controles internos.", "A mudança é instantânea e pode alterar radicalmente a personalidade; o nome abaixo da letra identifica a cena atual.", "Clique para recuperar. Para salvar o estado atual neste slot, selecione-o e pressione CAPTURE duas vezes." }
};

// CAPTURE.
const BilingualRow captureRow {
    { "CAPTURE / Save snapshot", "Stores the current scene in the selected A-D slot.", "Replaces that slot while the permanent LEARN TONE profile remains separate.", "First click arms for 2.5 seconds; second click confirms the save." },
    { "CAPTURE / Salvar snapshot", "Salva os parâmetros atuais no slot A–D selecionado, junto com os dados de medição da sessão.", "Substitui a cena desse slot pela personalidade que você criou; o perfil permanente do LEARN TONE permanece separado.", "O primeiro clique arma a gravação por 2,5 segundos; o segundo confirma. Isso evita sobrescrever um som por acidente." }
};

// ADVANCED.
const BilingualRow advancedRow {
    { "ADVANCED / DNA Lab", "Opens DNA material, six modules, raw conditioning, tracking, octave and five-band EQ.", "Lets you take apart or exaggerate the Engine recipe.", "Use after finding a personality with macros; close with CLOSE, Esc or Ctrl/Cmd+D." },
    { "ADVANCED / Laboratório de DNA", "Abre o mecanismo por trás dos seis macros: material de DNA, seis módulos, condicionamento bruto, rastreamento, oitava e EQ de cinco bandas.", "Permite desmontar ou exagerar a receita do Engine sem abandonar a experiência principal.", "Use depois de encontrar uma personalidade com os macros. Feche com CLOSE, Esc ou Ctrl/Cmd+D; seus ajustes permanecem ativos." }
};

// CLOSE of the DNA Lab.
const BilingualRow closeRow {
    { "CLOSE / Main panel", "Closes the DNA Lab without resetting processing.", "Every adjustment remains active and can be saved.", "Click CLOSE or press Esc." },
    { "CLOSE / Voltar ao painel principal", "Fecha o Laboratório de DNA sem desligar nem redefinir os módulos.", "Tudo o que você ajustou continua processando o áudio e pode ser salvo em um snapshot ou preset do host.", "Clique em CLOSE ou pressione Esc. Ctrl/Cmd+D também alterna entre as duas telas." }
};

// The ten character materials; the stored title is the material name after "DNA / ".
const BilingualRow dnaRows[] = {
    { { "TUBE", "Adds drive gain and reduces fuzz or synthetic morph.", "Warm, rounded tube harmonics.", "Choose for body and progressive saturation." },
      { "Tube", "Colore qualquer Engine com mais ganho de drive e menos fuzz ou morph sintético.", "Entrega calor, arredondamento e harmônicos de válvula sem alterar a arquitetura.", "Use quando quiser corpo e saturação progressiva." } },
    { { "TAPE", "Softens drive, protects lows and adds subtle movement.", "Cohesive, softly compressed tape feel.", "Choose to round attacks and glue the mix." },
      { "Tape", "Suaviza o ganho do drive, preserva todos os graves e acrescenta um movimento de chorus quase imperceptível.", "Soa macio, coeso e levemente comprimido, como uma fita bem calibrada.", "Use para arredondar os ataques e colar o baixo à mixagem." } },
    { { "GERMANIUM", "Raises vintage fuzz and irregular saturation.", "Sensitive, expressive vintage saturation.", "Choose for classic fuzz and stoner tones." },
      { "Germanium", "Garante uma dose vintage de fuzz e aumenta o drive do Engine.", "Produz uma saturação mais suave, irregular e sensível à dinâmica.", "Use para fuzz clássico, garage, stoner e linhas expressivas." } },
    { { "SILICON", "Raises firm, bright and aggressive fuzz.", "Firm, bright, aggressive saturation.", "Choose for metal and industrial riffs." },
      { "Silicon", "Força mais fuzz e um drive consideravelmente mais intenso.", "Soa mais firme, brilhante e agressivo que Germanium.", "Use em metal, industrial e riffs que precisem atravessar a mixagem." } },
    { { "ANALOG", "Reduces synthetic morph and adds modulation.", "Organic moving texture.", "Choose analog movement without losing modernity." },
      { "Analog", "Reduz o morph sintético e acrescenta modulação sutil.", "Mantém uma textura orgânica, arredondada e em movimento.", "Use quando quiser modernidade sem perder a sensação de um circuito analógico." } },
    { { "DIGITAL", "Pushes synthetic morph and neural tone.", "Precise electronic contour.", "Choose cyber, pop and hi-fi sounds." },
      { "Digital", "Leva o morph sintético a uma região elevada e abre o timbre da camada neural.", "Entrega contorno preciso, harmônicos claros e identidade eletrônica.", "Use em cyber bass, pop moderno e timbres hi-fi." } },
    { { "BROKEN", "Forces fuzz and high wah resonance.", "Vocal, torn and controlled failure.", "Use as an arrangement colour and control CHAOS." },
      { "Broken", "Força fuzz intenso e alta ressonância no filtro wah.", "Cria rasgo, falha controlada e articulação quase vocal.", "Use como escolha de arranjo; reduza CHAOS ou MIX se perder a fundamental." } },
    { { "CRYSTAL", "Reinforces synth, chorus and ambience harmonics.", "Glassy width and luminous tails.", "Use for ambient, fretless and scoring." },
      { "Crystal", "Reforça os harmônicos de synth, chorus e ambiência.", "Produz brilho cristalino, largura e uma cauda mais luminosa.", "Use em ambient, fretless, trilhas e notas sustentadas." } },
    { { "NEURAL", "Locks modern morph while preserving lows.", "Precise neural extension without losing attack.", "Use as a versatile hybrid material." },
      { "Neural", "Preserva totalmente os graves e fixa um morph sintético moderno e equilibrado.", "Acrescenta precisão e uma camada neural sem destruir o ataque do baixo.", "Use como material versátil para N.I.N.A., AI MENTOR e sons híbridos." } },
    { { "ORGANIC", "Reduces drive, fuzz and ambience feedback.", "Wood, dynamics and gesture stay forward.", "Use when the effect should support the bass." },
      { "Organic", "Reduz drive, fuzz e feedback de ambiência em qualquer Engine.", "Mantém a madeira, a dinâmica e o gesto do músico à frente do processamento.", "Use quando o efeito deve apoiar o instrumento, em vez de chamar atenção para si." } }
};

// The seven module switches; the stored title is the role after "<module> / ".
const BilingualRow moduleRows[] = {
    { { "Tracked module", "Tracks the detected note and generates -2, -1 or +1 octave.", "Adds foundation or tuned brightness.", "Enable, choose SUB OCTAVE and set MIX." },
      { "Módulo rastreado", "Gera -2, -1 ou +1 oitava a partir da nota detectada no baixo em LIVE ou HYBRID. Requer rastreamento válido.", "Acrescenta base ou brilho afinado; notas extremamente graves em -2 podem desaparecer se caírem abaixo da faixa segura.", "Ligue aqui, escolha SUB OCTAVE e ajuste MIX. Para bypass real, desligue o módulo ou deixe MIX em 0%." } },
    { { "Tracked module", "Bass-safe drive and fuzz with low-frequency preservation.", "Adds harmonics and compression.", "Use MIX to dose saturation; GRIT is an earlier stage." },
      { "Saturação segura para graves", "Combina drive e fuzz de acordo com Engine, DNA, TEXTURE e CHAOS, preservando mais do conteúdo abaixo de aproximadamente 135 Hz.", "Cria harmônicos e compressão sem dissolver totalmente a fundamental.", "Use a chave para comparar e MIX para dosar. O GRIT da seção RAW ocorre antes e pertence a outro estágio." } },
    { { "Tracked module", "Envelope-driven band-pass filter with wah behaviour.", "Creates talk, squawk and attack movement.", "Play dynamically while adjusting MIX." },
      { "Wah dinâmico", "Filtro passa-banda entre aproximadamente 85 Hz e 3.2 kHz, conduzido pelo envelope e pela receita da personalidade.", "Pode produzir fala, grasnado, abertura do ataque ou movimento sutil. JOKER e BROKEN usam mais ressonância.", "Toque com dinâmica enquanto ajusta MIX; a resposta depende do ataque, não apenas de uma frequência fixa." } },
    { { "Tracked module", "Stereo modulation that protects the low end.", "Opens mids and highs while keeping lows centred.", "Use lightly for thickness and check mono." },
      { "Movimento seguro para graves", "Modulação estéreo cuja velocidade e profundidade dependem do Engine; protege os graves abaixo de aproximadamente 155 Hz.", "Abre e anima médios e agudos, mantendo os graves mais centralizados.", "Use de forma sutil para dar espessura ou mais intensamente para um efeito evidente. Verifique em mono antes de finalizar." } },
    { { "Tracked module", "A monophonic oscillator following the bass note.", "Adds synthetic extension without replacing attack.", "Play clean stable notes and watch tracking." },
      { "Camada rastreada", "Oscilador monofônico que segue a nota do baixo em LIVE/HYBRID. Engine e DNA definem morph, harmônicos, timbre e proporção.", "Expande o instrumento sem substituir seu ataque; não é o mesmo sintetizador MIDI polifônico do modo SYNTH.", "Requer uma nota limpa e estável. Ajuste MIX e WEIGHT; se falhar, observe TRACKING STABILITY." } },
    { { "Tracked module", "Bass-safe delay and ambience with low-cut wet signal.", "Creates depth without spreading the sub.", "Use in context; lower MIX for smoother transitions." },
      { "Ambiência segura para graves", "Camada de delay/ambiência com tempo, feedback e largura definidos pelo Engine, além de corte de graves no sinal processado próximo a 145 Hz.", "Cria profundidade sem espalhar todo o subgrave; as caudas ainda passam pelo EQ e pelo OUTPUT.", "Use no contexto. Desligá-lo interrompe o novo processamento; reduza MIX antes de trocar de cena para obter transições mais suaves." } },
    { { "Tracked module", "A zero-latency cabinet impulse-response stage after drive, synth and ambience.", "Adds speaker body, cone breakup and cabinet focus without replacing the bass fundamental.", "Choose a cabinet profile in the top bar, then use MIX to compare it against the direct signal." },
      { "Resposta de caixa", "Convolução de resposta de caixa após drive, synth e ambiência. Oferece cinco perfis de IR internos, sem latência adicional.", "Adiciona corpo de falante, foco e textura de cone sem apagar a fundamental direta do baixo.", "Escolha o perfil CAB IR no topo do Advanced. Use MIX para comparar com o sinal direto; deixe em 0% para ouvir sem caixa." } }
};

// The seven module MIX knobs share one text; the stored title is the role after "<module> MIX / ",
// and the Portuguese first line names the module's factory mix where the marker stands.
const BilingualRow moduleMixRow {
    { "Participation", "Scales the amount proposed by the Engine. The factory point preserves the personality recipe.", "Below neutral it reduces the module to dry; above neutral it pushes toward maximum effect.", "Use 0% or the toggle to silence the module; the default is not simply half effect." },
    { "Participação", "Dimensiona a quantidade proposta pelo Engine. O ponto de fábrica, {factoryMix}%, mantém intacta a receita original.", "Abaixo do ponto de fábrica, reduz o módulo até 0%; acima dele, conduz progressivamente o resultado para mais efeito, atingindo o máximo em 100%.", "Não interprete o padrão como metade do efeito: ele é o ponto neutro da personalidade. Use 0% ou a chave para silenciar este módulo." }
};

// The eight conditioning faders: INPUT, GATE, GRIT, SOUL, POWER, TRACKING, ATTACK KEEP, OUTPUT.
const BilingualRow conditioningRows[] = {
    { { "INPUT / Pre-gain", "Gain before analysis and the real-bass path.", "Changes level, Bass Vision and stability.", "Set a strong signal without clipping." },
      { "INPUT / Pré-ganho", "Ganho de -24 a +18 dB aplicado à entrada física antes da análise, do rastreamento de altura e de todo o caminho do baixo real.", "Altera nível, Bass Vision, LEARN TONE e estabilidade; em SYNTH, ainda influencia a medição, embora não amplifique diretamente as vozes MIDI.", "Comece em 0 dB e ajuste para obter um sinal forte sem clipping. Se alterar INPUT, refaça o LEARN TONE." } },
    { { "GATE / Threshold", "Soft attenuation threshold for the real-bass path.", "Cleans noise but can shorten sustain.", "Start near -62 dB and raise only until noise recedes." },
      { "GATE / Limiar", "Define, entre -80 e -30 dBFS, quando o caminho do baixo real é atenuado. Abaixo do limiar, cerca de 12% ainda passa: é um gate suave.", "Valores mais altos eliminam ruído, mas podem encurtar o sustain. Não afeta o MIDI nem a análise, que ocorre antes.", "Comece em -62 dB e aumente apenas até o ruído recuar. -80 dB é o ajuste mais próximo de deixar o gate inativo." } },
    { { "GRIT / Input saturation", "Non-linear drive before the Engine and on MIDI voices.", "Adds density, compression and roughness.", "Compare at matched volume." },
      { "GRIT / Saturação de entrada", "Drive não linear antes do Engine no baixo real; também satura cada voz do sintetizador MIDI. Mesmo em 0, há uma modelagem suave, não um bypass completo.", "Aumenta densidade, compressão e aspereza antes dos módulos. É diferente de TEXTURE e do módulo DRIVE.", "Use para definir com que intensidade o sinal entra no sistema. Compare compensando com OUTPUT para não escolher apenas o som mais alto." } },
    { { "SOUL / MIDI synth colour", "Adds saw-wave colour to internal MIDI voices.", "Makes MIDI voices fuller; it does not directly change real bass.", "Adjust while sending MIDI." },
      { "SOUL / Cor do synth MIDI", "Aumenta a participação da onda dente de serra nas vozes MIDI internas. Não afeta diretamente o baixo real nem a camada de synth rastreada.", "Em SYNTH e HYBRID, deixa as notas MIDI mais encorpadas e ricas em harmônicos. Em LIVE, mover SOUL pode não produzir mudança audível.", "Ajuste enquanto envia MIDI. Se estiver tocando apenas o baixo pela Scarlett, use TEXTURE, WEIGHT ou DRIVE em vez deste controle." } },
    { { "POWER / Pre-Engine force", "Changes pre-Engine energy; on MIDI it also affects sub proportion.", "Adds impact without replacing OUTPUT.", "Calibrate input energy, then set OUTPUT last." },
      { "POWER / Força pré-Engine", "No baixo real, altera sutilmente o nível antes do Engine. No sintetizador MIDI, aumenta ao mesmo tempo o volume e a proporção de subgrave.", "Pode acrescentar mais impacto, mas não substitui OUTPUT nem o macro WEIGHT. Sua função muda conforme a fonte ativa.", "Use para calibrar a energia que alimenta a personalidade. Ajuste OUTPUT por último para definir o volume final." } },
    { { "TRACKING / Fast to stable", "Balances fast response against strict pitch lock.", "FAST follows quickly; STABLE reduces jumps with more latency.", "Use FAST for phrases and STABLE for long low notes." },
      { "TRACKING / De rápido a estável", "Preferência entre resposta rápida e fixação rigorosa. Valores mais altos analisam com mais calma, exigem maior continuidade e dão mais confiança às camadas.", "FAST acompanha as mudanças rapidamente; STABLE reduz saltos no octaver e no synth rastreado, com um pouco mais de latência de detecção.", "Use FAST para frases rápidas e STABLE para notas longas ou graves. Não desliga o rastreamento nem controla o sintetizador MIDI." } },
    { { "ATTACK KEEP / Original signal", "Preserves more conditioned real-bass attack.", "Recovers finger, pick or slap definition.", "Raise after GRIT when attack needs definition." },
      { "ATTACK KEEP / Sinal original", "Mistura uma parcela maior do baixo real condicionado ao sinal saturado antes do Engine. Atua no sinal inteiro, embora seja percebido principalmente no ataque.", "Valores altos preservam a definição e podem elevar o nível; a saturação nunca desaparece por completo. Não afeta o sintetizador MIDI puro.", "Aumente para recuperar a definição dos dedos, da palheta ou do slap após GRIT. Compare os níveis e evite usar como um simples controle de volume." } },
    { { "OUTPUT / Final gain", "Gain after Engine, modules and EQ.", "Changes headroom and comparison level, not personality.", "Adjust last and avoid clipping in the DAW." },
      { "OUTPUT / Ganho final", "Ganho de -24 a +6 dB aplicado, após o Engine, os módulos e o EQ de cinco bandas, a todo o sinal, incluindo MIDI, synth rastreado e caudas.", "Não muda a personalidade; serve para headroom e comparação justa. 0 dB é ganho unitário, enquanto -4 dB é o padrão seguro de fábrica.", "Ajuste por último e compare bypass/sons em volumes semelhantes. Evite clipping no canal da DAW." } }
};

// The SUB OCTAVE box.
const BilingualRow subOctaveRow {
    { "SUB OCTAVE / Tracked interval", "Chooses -2, -1 or +1 octave for the tracked OCTAVER module.", "It does not transpose the MIDI synth or the Engine synth layer.", "Use -1 as a safe baseline; turn OCTAVER off for bypass." },
    { "SUB OCTAVE / Intervalo rastreado", "Escolhe a razão do módulo OCTAVER: -2 oitavas, -1 oitava ou +1 oitava em relação à nota detectada no baixo.", "Não transpõe o sintetizador MIDI nem a camada SYNTH do Engine. No modo SYNTH, o gate de rastreamento permanece fechado e esta escolha não produz oitava.", "Use -1 como ponto de partida seguro. -2 pode desaparecer em notas muito graves; para bypass, desligue OCTAVER ou deixe MIX em 0%." }
};

// The five EQ sliders, from low to high.
const BilingualRow eqBandRows[] = {
    { { "EQ WEIGHT / 55 Hz", "Wide peak band at 55 Hz after the chain.", "Controls sub-bass and headroom.", "Make small moves with the kick." },
      { "EQ WEIGHT / 55 Hz", "Banda de pico larga de +/-12 dB em 55 Hz, processada após todos os Engines e módulos.", "Controla o subgrave físico e o headroom. É diferente do macro WEIGHT, que conduz várias camadas do Engine.", "Faça pequenos movimentos junto com o bumbo. Um clique duplo redefine para 0 dB." } },
    { { "EQ PUNCH / 120 Hz", "Peak band at 120 Hz at the end of the chain.", "Controls body, impact and fundamental.", "Raise if thin; cut if it fights the kick." },
      { "EQ PUNCH / 120 Hz", "Banda de pico de +/-12 dB em 120 Hz no final da cadeia.", "Aumenta ou reduz corpo, impacto e a fundamental audível em caixas de som comuns.", "Aumente se o baixo estiver magro; corte se estiver disputando espaço com o bumbo. Um clique duplo redefine para 0 dB." } },
    { { "EQ WOOD / 350 Hz", "Peak band at 350 Hz at the end of the chain.", "Controls wood, warmth and low-mid mud.", "Adjust with guitars and keys." },
      { "EQ WOOD / 350 Hz", "Banda de pico de +/-12 dB em 350 Hz no final da cadeia.", "Controla madeira, calor e médio-grave; em excesso, pode soar encaixotado ou embolado.", "Ajuste junto com guitarras e teclados. Um clique duplo redefine para 0 dB." } },
    { { "EQ CLARITY / 1.2 kHz", "Peak band at 1.2 kHz at the end of the chain.", "Controls note contour and growl.", "Raise to cut through or cut nasal harshness." },
      { "EQ CLARITY / 1.2 kHz", "Banda de pico de +/-12 dB em 1.2 kHz no final da cadeia.", "Realça o contorno das notas, o rosnado e a inteligibilidade do groove sem depender do subgrave.", "Aumente para atravessar a mixagem ou corte para suavizar a aspereza anasalada. Um clique duplo redefine para 0 dB." } },
    { { "EQ AIR / 4.5 kHz", "Wide peak band at 4.5 kHz at the end of the chain.", "Controls snap, string noise, click and hiss.", "Use sparingly, especially after fuzz." },
      { "EQ AIR / 4.5 kHz", "Banda de pico larga de +/-12 dB em 4.5 kHz no final da cadeia.", "Controla estalo, ruído das cordas, clique da palheta, slap e também ruído ou hiss.", "Use com moderação, especialmente após fuzz. Um clique duplo redefine para 0 dB." } }
};

// The product overview of the top bar.
const BilingualRow overviewRow {
    { "KESTRAMON / Overview", "A hybrid processor for real bass and MIDI that measures spectrum, dynamics and tuning before building the chain.", "The mode selects the source, the Engine selects the personality, macros shape it and DNA changes its material.", "Start in LIVE, play a phrase, run LEARN TONE, choose an Engine and press VARNIFY." },
    { "KESTRAMON / Visão geral", "Um processador híbrido para baixo real e MIDI. Ele mede espectro, dinâmica e afinação e, então, combina Engine, DNA, módulos e EQ.", "O modo seleciona a fonte. O Engine define a personalidade. Os seis macros conduzem essa personalidade, e o DNA modifica o material sonoro.", "Comece em LIVE, toque algumas frases, execute LEARN TONE, escolha um Engine e clique no núcleo VARNIFY. Depois, refine o resultado com os macros." }
};

// The adaptive core.
const BilingualRow varnifyCoreRow {
    { "VARNIFY / Smart starting point", "Reads the five Bass Vision regions and writes a measured starting setup for macros, EQ and conditioning. The core is also the VARNIFY analysis on/off switch.", "When active, it can analyse and apply a measured starting point. When inactive, every Engine, DNA module, effect and EQ control remains fully available in Manual mode.", "Play a representative phrase and click the core to enable/analyse. Click it again to return to Manual mode; your audio and settings remain active." },
    { "VARNIFY / Ponto de partida inteligente", "Lê as cinco regiões do Bass Vision e grava uma configuração inicial baseada nas medições. O núcleo também funciona como chave da análise automática do VARNIFY.", "Ligado, ele analisa e pode aplicar um ponto de partida medido. Desligado, todos os Engines, DNA, efeitos e EQ continuam ativos para edição Manual.", "Toque uma frase e clique no núcleo para ligar e analisar. Clique novamente para voltar ao modo Manual; seu áudio e seus ajustes continuam ativos." }
};

// The chromatic tuner.
const BilingualRow tunerRow {
    { "CHROMATIC TUNER / A = 440 Hz", "Compares detected pitch with the nearest note and shows cents from -50 to +50.", "The centre is in tune; magenta shows flat or sharp.", "Play one string and let it sustain. The power button hides only the display." },
    { "CHROMATIC TUNER / Lá = 440 Hz", "Compara a frequência detectada com a nota cromática mais próxima e mostra o desvio de -50 a +50 cents.", "O centro em ciano, dentro de aproximadamente 5 cents, indica que a nota está afinada. O magenta mostra se a nota está abaixo ou acima da afinação.", "Toque uma corda de cada vez e deixe a nota sustentar. O botão liga/desliga apaga apenas o visor, não o rastreamento usado pelo processamento." }
};

// The tuner's display power button.
const BilingualRow tunerDisplayRow {
    { "TUNER DISPLAY / On-Off", "Shows or hides the tuner reading.", "Pitch tracking, octaver and analysis continue when it is off.", "Leave on while tuning; turn off for a calmer performance view." },
    { "TUNER DISPLAY / Liga-desliga", "Mostra ou oculta a leitura visual do afinador para reduzir distrações.", "Não desliga o detector de altura: octaver, camadas rastreadas e análise continuam funcionando.", "Deixe ligado para afinar; desligue durante a apresentação se preferir uma interface mais tranquila." }
};

// The audio status of the footer.
const BilingualRow audioStatusRow {
    { "AUDIO STATUS / Diagnostics", "Shows sample rate and whether the input crosses the minimum signal threshold.", "AUDIO IN ACTIVE confirms activity; WAITING means silence or a very low input.", "If it stays waiting, check Scarlett channel, gain, cable and host setup." },
    { "AUDIO STATUS / Diagnóstico rápido", "Mostra a taxa de amostragem atual e se a entrada ultrapassou o limiar mínimo de sinal do KESTRAMON.", "AUDIO IN ACTIVE confirma atividade; WAITING significa silêncio ou uma entrada abaixo de aproximadamente -72 dBFS.", "Se permanecer em WAITING enquanto você toca, verifique o canal da Scarlett, o ganho, o cabo, o INPUT e a configuração de áudio do host." }
};

// The module functions clamp an index against one table and then use it in another.
// helpTextForModule clamps against moduleRows and indexes moduleNames; helpTextForModuleMix clamps
// against moduleNames and indexes factoryMixPercent. Those reads stay in range only while all
// three tables have the same length, seven. Adding or removing a module in one table without the
// others therefore fails the build here.
static_assert (std::size (moduleRows) == std::size (moduleNames) && std::size (factoryMixPercent) == std::size (moduleNames),
               "one module row, name and factory mix per module");

// An index into a table: past the end it is the last item.
template <typename Item, size_t numItems>
size_t clampedIndex (const Item (&)[numItems], size_t index)
{
    // Only the deduced length of the array is used, so the parameter has no name. A C++ array has
    // at least one element, so numItems - 1 cannot wrap around. Example with the seven
    // moduleNames: index 3 stays 3, CHORUS, while index 9 becomes min(9, 6) = 6, CAB IR. No index
    // comes back as an error; an out-of-range caller simply gets the last entry's text.
    return std::min (index, numItems - 1);
}

// Picks a row of a BilingualRow table with the same past-the-end rule and returns a reference into
// the static table, not a copy. Because the length is deduced from the array type, only a real
// array can be passed; a pointer to a row would not compile, which keeps the clamp tied to the
// right length.
template <size_t numRows>
const BilingualRow& rowOf (const BilingualRow (&rows)[numRows], size_t row)
{
    // Example with the three modeRows: row 1 returns the HYBRID row, and row 5 becomes min(5, 2) =
    // 2, the SYNTH row.
    return rows[clampedIndex (rows, row)];
}

// The help text of a row in the current language; a stored title that is only
// the part after a composed beginning gets that beginning in front.
juce::String helpTextOf (const BilingualRow& row, const juce::String& titleStart = {})
{
    // The language is read afresh on each call rather than stored with the text, so a caller can
    // rebuild every text after a language switch just by calling the same function again. Only the
    // value 1 selects Portuguese; 0 and every other value, including one outside the known
    // languages, give English.
    if (currentUiLanguage == 1)
    {
        // Bound by reference, so the four pointers are read straight from the static table without
        // copying the row.
        const auto& pt = row.portuguese;
        // The Portuguese literals hold accented characters in UTF-8, and a juce::String built
        // straight from a char pointer expects ASCII, so each part is decoded with fromUTF8. The
        // decoded title is appended to titleStart, which is empty for rows that store their full
        // title. Example: the start SNAPSHOT C / and the tail Recuperação rápida give the title
        // SNAPSHOT C / Recuperação rápida, while the three bodies pass through unchanged.
        return makeHelpTextPortuguese (titleStart + juce::String::fromUTF8 (pt.title), juce::String::fromUTF8 (pt.what),
                                       juce::String::fromUTF8 (pt.sound), juce::String::fromUTF8 (pt.how));
    }

    // The English parts are plain ASCII literals and reach makeHelpTextEnglish as raw pointers,
    // with no conversion; bound by reference like the Portuguese half.
    const auto& en = row.english;
    // Only the title has to become a juce::String, so that it can be joined to titleStart.
    // toRawUTF8 points into that temporary String, which C++ keeps alive until the end of the full
    // expression, that is, until makeHelpTextEnglish has returned. With an empty titleStart the
    // title is just the stored one, for example TIPS / Contextual help; with the DNA / beginning
    // it is, for example, DNA / TAPE.
    return makeHelpTextEnglish ((titleStart + en.title).toRawUTF8(), en.what, en.sound, en.how);
}
} // namespace

// Rows follow the mode buttons: 0 LIVE, 1 HYBRID, 2 SYNTH. Row 3 or any larger value also returns
// the SYNTH text rather than failing.
juce::String helpTextForMode (size_t row) { return helpTextOf (rowOf (modeRows, row)); }
// Rows used by a single control take no index and no title beginning, since their stored title is
// already complete; the same holds for every parameterless function below.
juce::String helpTextForSnapshotPreset() { return helpTextOf (snapshotPresetRow); }
// Like every function here, it returns a new String built at call time, so the TIPS text follows
// whatever language is current when it is called.
juce::String helpTextForTips() { return helpTextOf (tipsRow); }
// Fixed row for LEARN TONE; the title and the three bodies come straight from learnToneRow.
juce::String helpTextForLearnTone() { return helpTextOf (learnToneRow); }
// Row 0 is TONE, 1 LOW END, 2 MOVEMENT, 3 EDGE, 4 AMBIENCE and 5 MIX; row 6 or above falls back to
// the MIX text. In Portuguese the macro titles differ from the knob names; for example, row 0
// starts with TIMBRE.
juce::String helpTextForMacro (size_t row) { return helpTextOf (rowOf (macroRows, row)); }
// Rows 0 to 4 follow the engine choices, from TEQUILA to N.I.N.A.; any row past 4 returns the
// N.I.N.A. text.
juce::String helpTextForEngine (size_t row) { return helpTextOf (rowOf (engineRows, row)); }

// The four slot buttons share snapshotSlotRow, so they differ only in the letter composed into the
// title; the bodies are the same for A to D.
juce::String helpTextForSnapshotSlot (size_t slot)
{
    // A local table, so that clampedIndex can bound the slot by its own length of four.
    const char* const letters[] { "A", "B", "C", "D" };
    // Starting from a juce::String lets the letter and the separator be appended with +. Example:
    // slot 2 gives SNAPSHOT C / Quick recall in English; slot 7 clamps to min(7, 3) = 3 and gives
    // SNAPSHOT D / Quick recall, so no slot value reads past the letters.
    return helpTextOf (snapshotSlotRow, juce::String ("SNAPSHOT ") + letters[clampedIndex (letters, slot)] + " / ");
}

// Fixed row for CAPTURE, whose stored title already names the button.
juce::String helpTextForCapture() { return helpTextOf (captureRow); }
// Fixed row for the ADVANCED button, complete title, no index.
juce::String helpTextForAdvanced() { return helpTextOf (advancedRow); }
// Fixed row for CLOSE, complete title, no index.
juce::String helpTextForClose() { return helpTextOf (closeRow); }

// Unlike the other indexed functions, this one takes a signed int, so negative values have to be
// dealt with before the index becomes a size_t.
juce::String helpTextForDnaType (int row)
{
    // std::max lifts any negative row to 0 before the cast. Without it, -1 would convert to the
    // largest size_t and the clamp would pick the last material instead of the first. Examples: -1
    // gives DNA / TUBE, 4 gives DNA / ANALOG, and 12 gives min(12, 9) = 9, DNA / ORGANIC. The
    // Portuguese tails are written in mixed case, so the same row 4 reads DNA / Analog.
    return helpTextOf (rowOf (dnaRows, (size_t) std::max (row, 0)), "DNA / ");
}

// The stored titles are only roles, so the module name in front is what tells the seven switches
// apart; in English every role is the same Tracked module.
juce::String helpTextForModule (size_t row)
{
    // Clamped once against moduleRows and reused for moduleNames, which the static_assert keeps at
    // the same length. Example: row 3 gives the chorus row with CHORUS in front, and row 20 clamps
    // to 6, CAB IR.
    const auto module = clampedIndex (moduleRows, row);
    // In English, row 1 becomes DRIVE / Tracked module; in Portuguese, DRIVE / Saturação segura
    // para graves.
    return helpTextOf (moduleRows[module], juce::String (moduleNames[module]) + " / ");
}

// All seven MIX knobs share moduleMixRow; the module index decides both the title beginning and
// the factory percentage written into the Portuguese text.
juce::String helpTextForModuleMix (size_t row)
{
    // Clamped against moduleNames and also used for factoryMixPercent, whose equal length the
    // static_assert guarantees. Row 9 clamps to 6, so it uses CAB IR and 58.
    const auto module = clampedIndex (moduleNames, row);
    // The marker is swapped in the finished text, not in the row, so it only turns into a number
    // if it reaches the output as written. Example for row 1: the title becomes DRIVE MIX /
    // Participação and {factoryMix} becomes 52, giving O ponto de fábrica, 52%. The English texts
    // hold no marker, so there the replace leaves the text unchanged and no percentage is named.
    return helpTextOf (moduleMixRow, juce::String (moduleNames[module]) + " MIX / ")
        .replace (factoryMixMarker, juce::String (factoryMixPercent[module]));
}

// Rows follow the conditioning faders: 0 INPUT, 1 GATE, 2 GRIT, 3 SOUL, 4 POWER, 5 TRACKING, 6
// ATTACK KEEP, 7 OUTPUT; any row past 7 returns the OUTPUT text.
juce::String helpTextForConditioning (size_t row) { return helpTextOf (rowOf (conditioningRows, row)); }
// Fixed row for the SUB OCTAVE box, whose title names the box itself.
juce::String helpTextForSubOctave() { return helpTextOf (subOctaveRow); }
// Bands run from low to high: 0 at 55 Hz, 1 at 120 Hz, 2 at 350 Hz, 3 at 1.2 kHz, 4 at 4.5 kHz.
// Any row above 4 returns the 4.5 kHz text, and each stored title already includes its band's
// frequency, so no beginning is composed.
juce::String helpTextForEqBand (size_t row) { return helpTextOf (rowOf (eqBandRows, row)); }
// Fixed row for the overview shown in the top bar.
juce::String helpTextForOverview() { return helpTextOf (overviewRow); }
// Fixed row for the VARNIFY core, complete title, no index.
juce::String helpTextForVarnifyCore() { return helpTextOf (varnifyCoreRow); }
// Fixed row for the tuner read-out.
juce::String helpTextForTuner() { return helpTextOf (tunerRow); }
// Fixed row for the tuner display's power button.
juce::String helpTextForTunerDisplay() { return helpTextOf (tunerDisplayRow); }
// Fixed row for the footer status; like the others, it is rebuilt in full on every call, so each
// call produces a new String.
juce::String helpTextForAudioStatus() { return helpTextOf (audioStatusRow); }
