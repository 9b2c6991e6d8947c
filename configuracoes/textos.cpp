/*
 * Holds the measuring tips and the release news as two lightly marked-up literals and turns them
 * into lists ready to be shown. Both texts go through lerSecoes, which cuts them line by line into
 * titled sections of typed items; the news first gets the contact filled in, and the tips take a
 * further pass in dicasDoTexto, which pulls out the lines meant for the program. dicas() and
 * novidades() build their list on the first call and return that same list afterwards. dicasPara
 * answers with positions in the dicas() list, so its result only makes sense against that list.
 */
#include "configuracoes/textos.h"

#include <algorithm>

#include "nucleo/fabricante_do_programa.h"
#include "nucleo/texto.h"

namespace tela {

namespace {

// The order of the sections is the order of the list, and dicasPara returns positions in it, so
// moving a tip changes its number. There are 19 tips; the news of 1.22.0 quotes that number as
// plain text, which does not follow this list. The "perfis:" pieces are matched as substrings, so
// a short one such as "carga" also matches inside a longer word. A tip without that line is still
// in the full list but is not offered for a named profile.
constexpr std::string_view kTextoDasDicas = R"texto(# Dicas de medição
<!--
Uma seção "## " por dica, com o título da dica. Logo abaixo do título, se houver:
"perfis: " com pedaços de nomes de perfil separados por vírgula (a dica aparece ao
escolher um perfil cujo nome contém um deles) e "manual: " com a seção do manual.
Depois, parágrafos curtos e itens "- ", na linguagem da oficina. "**" marca o negrito.
Cada dica vem de uma seção do manual e não promete o que o programa não faz.
-->
## Uma garra só
manual: terra
As garras (os jacarés) das quatro pontas são o mesmo terra dentro do aparelho, e o cabo USB liga esse terra ao do computador.
Prenda **uma garra só**, no negativo da bateria ou num terra limpo do motor. As outras pontas ficam sem garra: dobre-a para trás ou tire-a.
- Duas garras em pontos diferentes fecham um caminho de corrente pelo osciloscópio: a medida sai errada e a entrada do aparelho pode queimar.
- Nunca prenda a garra num fio de sinal, de comando ou de sensor: ela liga esse fio ao terra.
## Nunca a ponta na bobina conectada
perfis: Bobina, Bico + bobina
manual: seguranca
Com a bobina ligada, o comando do primário passa de **300 V** a cada faísca. A ponta direta e o aparelho não aguentam isso.
- Para ver o comando da central, desconecte a bobina e monte o resistor que o perfil pede no lugar dela.
- Para ver a bobina trabalhando, use a pinça de corrente no fio dela, a sonda encostada na bobina (COP) ou o atenuador x200 no primário.
- Faça as ligações com a chave desligada e o motor parado.
## Atenuador nos sinais fortes
perfis: atenuador, CDI, diesel, Primário
manual: seguranca
Primário de bobina, saída de CDI e bico diesel passam muito do que a entrada do aparelho aguenta. Nesses pontos, meça **sempre com o atenuador**.
- Atenuador 20:1 com a ponta em x1 dá x20; com a ponta em x10 dá x200. Escolha o mesmo valor no seletor da ponta, no card do canal, senão a escala sai errada.
- Prenda a ponta e a garra com o motor desligado e não toque nos fios com ele funcionando.
- Comece com o V/div alto e vá baixando até a onda caber na tela.
## x1 ou x10: confira a chave da ponta
manual: primeira
A ponta de prova tem uma chave x1/x10 no cabo. Em x10 ela divide a tensão por 10 antes de chegar ao aparelho.
A chave da ponta e o seletor da ponta, no card do canal, **precisam combinar**. Se não combinarem, 12 V aparecem como 1,2 V ou como 120 V.
- Em x10 a entrada aguenta mais tensão e a ponta pesa menos no circuito: é a posição do dia a dia.
- Use x1 só para sinais pequenos, como a sonda lambda ou um sensor indutivo em rotação baixa.
## Confira a ponta no começo do dia
perfis: Saída de calibração
manual: conferir
Antes do primeiro carro, escolha o perfil **Saída de calibração** e encoste a ponta na saída de calibração do aparelho, com a garra no terra ao lado dela.
A tela deve mostrar uma onda quadrada de 1 kHz, de 0 a uns 2 V, com os cantos retos.
- Cantos arredondados ou com bico: gire o parafuso de compensação da ponta até ficarem retos.
- Onda de 0,2 V ou de 20 V: a chave x1/x10 da ponta não combina com o seletor da ponta.
- Nada na tela: ponta, cabo ou canal com defeito. Troque de canal para saber qual.
- Canal que falha sempre: marque-o em Configurações > Preferências, em **Canais com defeito no aparelho**. Os perfis passam a usar os outros.
## Onda que passa da tela
manual: corrigir
Quando a onda passa do alto ou do fundo da tela, o que fica de fora **não é medido nem gravado**: o aparelho só enxerga o que cabe na faixa do V/div.
A faixa de avisos mostra que a onda passa da tela e traz o botão **Corrigir** do canal: ele procura o V/div e a posição do zero que fazem a onda caber.
- Também dá para aumentar o V/div no card do canal, ou ajustar todos os canais ligados com a tecla **A**.
- Em Configurações > Preferências, a correção pode ser feita sozinha, sem pedir.
- Com dois canais ou mais, um canal que passa da tela pode deixar sinal falso nos outros: corrija esse primeiro.
## Onda "correndo" na tela
manual: disparo
A onda corre quando cada tela começa num ponto diferente dela. O disparo resolve: a tela passa a começar sempre onde a onda cruza o nível escolhido.
- Confira o canal do disparo: ele precisa estar ligado e ter sinal.
- Ponha o nível no meio da onda, nem acima do pico nem abaixo do vale. A faixa de avisos diz quando o nível ficou fora.
- A tecla **M** troca o modo: **Auto** mostra a onda mesmo sem disparo, **Normal** só muda a tela quando dispara e **Livre** não espera nada.
- Subida ou descida: escolha a borda mais limpa do sinal.
## Pegar um pulso defeituoso que aparece de vez em quando
manual: disparo
Uma falha que aparece uma vez por minuto some no meio de milhares de pulsos bons. Não precisa ficar olhando: o programa guarda tudo no histórico.
- Deixe rodar enquanto mexe no chicote e depois volte pela linha do tempo, embaixo, ou com as setas esquerda e direita (disparo anterior ou seguinte).
- A tela **Busca de falhas** (tecla **E**) procura no histórico os pulsos fora do comum e leva a cada um deles.
- Na mesma tela, **Vigiar este canal** avisa cada falha nova enquanto você trabalha, com som se quiser, e pode salvar o trecho de cada uma.
- Com o disparo em **Normal** e o nível um pouco além do que o pulso bom alcança, a tela só muda quando aparece o pulso diferente.
## Filtro de ruído
manual: filtro
Cabo de vela, alternador e injeção enchem o sinal de ruído. O filtro do canal limpa a onda **só na tela**: as medidas, o disparo, a busca e os arquivos usam sempre o sinal como veio.
- Escolha o filtro no card do canal. O **Filtro automático** acompanha o tempo na tela; os fixos vão do mínimo (1 MHz) ao máximo (100 Hz).
- Filtro forte arredonda pulsos curtos e esconde picos de verdade. Quando a faixa de avisos disser que o filtro deforma os pulsos, use um mais leve.
- Em Configurações > Preferências, a onda original pode aparecer esmaecida atrás da filtrada.
- Muito ruído também vem da garra longe do ponto medido: prenda-a perto, num terra limpo.
## O terra também se mede com a ponta
perfis: Perda em fio, Bateria, carga
manual: terra
Terra ruim esquenta, deixa a partida lenta e confunde a central. Meça a queda de tensão no próprio terra, com a corrente passando.
Garra no **negativo da bateria** e a ponta no bloco do motor: com o terra bom, a ponta fica perto de 0 V; na partida, até uns 0,3 V.
- Acima de 0,5 V na partida há resistência no caminho: limpe e aperte o terminal negativo e o cabo de terra no motor e na carroceria.
- Num fio ou conector, ponha uma ponta em cada lado, com a carga ligada: a diferença entre as duas é o que se perde ali. O perfil **Perda em fio ou conector** já vem assim.
## Notebook na bateria
manual: seguranca
Ligado na tomada, o carregador do notebook pode juntar o terra do veículo ao terra da casa, pelo cabo USB e pela garra.
Isso desvia corrente pelo osciloscópio, esconde uma queda no terra e pode queimar a entrada do aparelho ou a porta USB.
- Meça com o notebook **na bateria**: tire o carregador da tomada antes de prender a garra.
- Não carregue o notebook no acendedor do veículo enquanto mede.
- Um scanner com cabo USB ligado no veículo faz a mesma ligação: prefira um sem fio. A faixa de avisos mostra quando o programa vê um destes casos.
## Veículo firme e gasolina longe
perfis: Bico, Bobina, Bomba, Compressão
manual: seguranca
Teste de bico, bobina, bomba ou compressão mexe com combustível e com o motor girando. Antes de dar partida:
- Câmbio em ponto morto ou P, freio de mão puxado e rodas calçadas.
- Sem vazamento nem cheiro de gasolina, em local ventilado. Uma faísca de garra solta basta para começar um incêndio.
- Mãos, roupas, fios das pontas e o notebook longe de correias, ventoinha e escapamento. A ventoinha pode ligar sozinha.
- Quando o motor não pode pegar, tire o fusível ou o relé da bomba, como o teste pede.
## Linha reta em 0 V
perfis: Bico, Bomba
manual: problemas
Confira o contato da ponta, a garra no negativo e a chave do veículo. O comando pode aparecer **só na partida**.
- Grave enquanto liga a chave ou dá a partida: sem pedido, a central não comanda nada.
- Com a peça desconectada, monte o resistor que o perfil pede: sem carga, algumas centrais cortam a saída.
- Confira o V/div: em 10 V/div, um sinal de meio volt parece uma linha reta.
- Continua reto: procure fusível, relé e o fio até o conector da peça.
## Sensor de dois fios
perfis: dois fios
manual: doisfios
Sensor indutivo (de rotação ou de roda ABS passivo) tem dois fios e nenhum deles é terra: a garra num dos fios aterra o sensor e muda o sinal.
Com o sensor ligado, ponha a ponta do **CH2 num fio** e a do **CH3 no outro**, com a garra no negativo da bateria. O perfil **Sensor de rotação, dois fios** já mostra a diferença CH2 − CH3, que é o sinal do sensor.
- Com o sensor desconectado da central, basta uma ponta: a ponta num fio e a garra no outro.
- A onda cresce com a rotação: pequena na partida, ela pode passar de dezenas de volts acelerando. Deixe o V/div folgado.
- Onda quase parada num dos fios é normal: ele pode ser a referência.
## Roda fônica e graus
perfis: Virabrequim
manual: roda
Com o sinal do virabrequim na tela, a tecla **G** abre a tela **Roda fônica**: ela conta os dentes, acha a falha da roda (60-2, 36-1...) e mostra a rotação de cada volta.
- Dente torto, sujo ou faltando aparece fora do padrão na tabela dos dentes.
- Pulsos que somem com o motor girando apontam mau contato no chicote ou no conector, não o motor parando.
- No painel da direita, o grupo **Graus do motor** põe os graus do virabrequim embaixo do tempo: dá para ver em que ângulo acontece cada faísca ou injeção.
- A tecla **I** empilha os ciclos do motor, um sobre o outro, para comparar os cilindros.
## Congelar, rever e salvar
manual: primeira
**Espaço** para e continua a aquisição. Parado, nada se perde: arraste o gráfico ou use a linha do tempo para voltar ao que passou.
- **Home** volta para agora; **Shift+Espaço** apaga o histórico e começa do zero.
- **N** marca o momento; as marcas vão junto quando você salva.
- **Ctrl+S** salva a captura da janela e **P** salva a imagem da tela. Escolha antes o veículo em **Veículos** (tecla **V**): os arquivos vão para a pasta dele.
## Sinal num canal sem nada ligado
manual: problemas
Um canal ligado sem ponta, ou com a ponta solta, mostra ruído, zumbido da rede de 60 Hz ou até uma cópia fraca da onda do canal vizinho. Não é defeito do veículo.
- Desligue o canal que não está usando: teclas **1** a **4**, ou um clique no mini card dele.
- Para conferir um canal, encoste a ponta na própria garra: a linha deve ficar em 0 V.
- Quando um canal passa da tela, os outros podem mostrar sinal falso: corrija o V/div dele primeiro.
## Híbrido ou elétrico: só 12 V
perfis: DC-DC, Resolver, Híbrido
manual: seguranca
Em híbrido e elétrico, meça **só nos fios de 12 V e de sensores**. Cabos e conectores laranja são de alta tensão: nunca encoste ponta, garra ou pinça neles.
- Os perfis de híbrido e elétrico (conversor DC-DC e resolver) medem do lado de 12 V e dos sinais.
- Os testes de bomba no fusível e de motor de partida não servem para estes veículos.
- Desligar o sistema de alta tensão é serviço para quem tem treinamento, pelo manual do fabricante do veículo.
## Mais espaço para as ondas
manual: tela
Num notebook pequeno, cada pedaço da tela conta:
- **Tab** esconde os painéis e deixa só os gráficos; **F11** põe o programa em tela cheia.
- **C** mostra ou oculta o menu de telas, à esquerda.
- **F** junta os canais num gráfico só ou separa em faixas; **H** põe os canais lado a lado.
- **X**, **Y** e **Z** mostram ou ocultam a escala de tempo, a escala de tensão e a grade.
- Um clique no título de um grupo do painel da direita recolhe o grupo.
- A roda do mouse sobre o gráfico dá zoom no tempo; arrastar desloca.
)texto";

// "{contato}" vira o endereço de contato do fabricante.
constexpr std::string_view kTextoDasNovidades = R"texto(# Novidades
<!--
Uma seção "## " por versão, da mais nova para a mais velha: a versão, um espaço e a
data entre parênteses (dd/mm/aaaa). Dentro, subtítulos "### " e itens "- " curtos,
dizendo o que mudou para quem mede. "**" marca o negrito.
-->
## 1.25.1 (19/12/2026)
### Manual e teste do motor de partida
- O manual de uso (**Mais > Manual de uso**) explica as ligações de cada dica, os cuidados com alta tensão e, na seção **Sinais de referência**, como ler cada onda.
- Cada dica de medição tem o botão **Ver no manual**, que abre o manual na parte dela.
- O teste do motor de partida percebe a pinça virada ao contrário e corrige a leitura sozinho.
## 1.25.0 (19/12/2026)
### Teste do motor de partida com o sensor de virabrequim
- Com o sensor de rotação no CH1, o teste do motor de partida mede a rotação da partida pela roda fônica e o ângulo de cada compressão.
- O gráfico marca em faixas os tempos do motor: compressão, expansão, escape e admissão.
- Sem o sensor o teste continua valendo, só sem os ângulos.
## 1.24.0 (19/12/2026)
### Teste do motor de partida
- Novo teste guiado **Motor de partida**, para moto e para carro: pinça de corrente no CH2, bateria no CH3 e o terra do motor no CH4.
- Mostra o pico da partida, a corrente média, as compressões, a queda da bateria e a perda no terra do motor, com o veredito e onde procurar.
- Uma lâmina do induzido diferente das outras, volta após volta, aparece como defeito do motor de partida.
## 1.23.0 (19/12/2026)
### Relatório
- Na ficha do veículo, **Criar relatório para imprimir** junta as capturas e as imagens de tela que você marcar num arquivo só, com as ondas, as medidas, os resultados dos testes guiados, as marcas e as anotações.
- O relatório abre no navegador, pronto para imprimir ou salvar em PDF.
- O topo de cada relatório traz o contato {contato}.
## 1.22.0 (19/12/2026)
### Dicas de medição
- Ao abrir, o programa mostra uma das 19 dicas de medição, a cada vez uma diferente. Todas ficam em **Mais > Dicas de medição**.
- Ao escolher um perfil, aparecem as dicas dele, uma vez por perfil. As duas coisas se desligam em Configurações > Preferências.
### Barra de status
- A barra de status, embaixo, mostra as medidas que você escolher para cada perfil, o valor sob o mouse, a rotação, as réguas, a gravação e as quedas de USB.
- O veículo em uso também fica lá: um clique abre a ficha dele.
### Ficha do veículo
- A ficha guarda marca, modelo, ano, placa, quilometragem, proprietário, o defeito reclamado e o que foi feito.
- Embaixo dela ficam os arquivos salvos para o veículo, do mais novo ao mais velho, com as anotações.
### Contato
- O contato {contato} fica em **Mais > Sobre o Ondaris**, com um botão que copia o endereço.
- Na mesma janela, **Copiar informações** copia a versão, o aparelho e o sistema, para colar no e-mail ao pedir ajuda.
## 1.21.0 (19/12/2026)
### Atualização pela internet
- Ao abrir, o programa procura uma versão nova e, quando há, mostra o botão de atualização na barra de cima. Também dá para procurar em **Mais > Procurar atualizações**.
- O instalador baixa enquanto você trabalha e é conferido (tamanho e SHA-256) antes de instalar.
- Com uma gravação em andamento, a instalação espera ela terminar.
### Novidades e boas-vindas
- Na primeira vez, o programa dá as boas-vindas; depois de cada atualização, mostra o que mudou.
- As novidades de todas as versões ficam em **Mais > Novidades desta versão**.
## 1.20.0 (19/12/2026)
### Painel da direita recolhível
- Cada grupo do painel da direita se recolhe com um clique no título e mostra um resumo ao lado. O programa lembra quais ficaram abertos.
- **Tab** esconde o painel inteiro e deixa só os gráficos.
### Canal com defeito na gravação
- Um canal marcado com defeito em Configurações > Preferências sai do caminho: os perfis e as gravações passam o sinal dele para um canal bom.
- Ligar um canal marcado com defeito mostra um aviso vermelho, porque a medida dele pode estar errada.
## 1.19.0 (19/12/2026)
### Tema claro no programa inteiro
- O botão do tema, na barra de cima, passa para o **Tema claro** todas as telas, os gráficos e as janelas. No sol do pátio, ele se lê melhor.
### Mini cards
- O tamanho dos mini cards e das letras deles se ajusta em Configurações > Preferências.
### Textos
- Avisos, dicas e mensagens reescritos em frases curtas, dizendo o que fazer.
## 1.18.0 (19/12/2026)
### Mini cards dos canais
- Cada canal tem um mini card à esquerda: um clique liga ou desliga o canal, dois cliques abrem todos os ajustes dele.
- O mini card mostra o nome, o V/div e a ponta do canal, na cor dele.
### Menu de telas e tempo
- O menu de telas, à esquerda, leva ao osciloscópio, à roda fônica, aos ciclos, à medida no tempo, à busca de falhas, aos testes guiados, aos veículos e às configurações. A tecla **C** mostra ou oculta o menu.
- As setas para cima e para baixo cortam pela metade ou dobram o tempo na tela.
## 1.17.0 (18/12/2026)
### Filtro nos perfis
- O filtro de cada canal agora fica guardado no perfil: coluna **Filtro** em Configurações > Perfis.
- A janela de escolha do perfil também mostra o filtro, para mudar antes de aplicar.
## 1.16.0 (16/12/2026)
### Cores
- As cores dos quatro canais se escolhem em Configurações > Preferências e valem para as ondas, os mini cards e a barra de status.
- Réguas, linha de limite, disparo, graus, cilindros e marcas também ganharam cor própria, com **Voltar ao padrão** para desfazer.
## 1.15.0 (15/12/2026)
### Motor
- Os dados do motor (cilindros, ordem de ignição e ângulos) ficam no perfil, com a lista dos motores conhecidos.
- A faísca do cilindro 1 num canal dá o número de cada cilindro nos graus, nos ciclos e nas compressões.
### Gráficos
- Os gráficos são desenhados pelo próprio programa, mais leves com muitas amostras na tela.
- A escala de tempo, a escala de tensão e a grade se mostram ou se ocultam com **X**, **Y** e **Z**.
)texto";

// O texto das novidades com o contato no lugar da marca.
std::string novidadesComContato() {
    // The spelling must equal the mark used in the news text; a mark written differently would
    // simply be shown to the user as it stands. The literal is read-only, so the replacement works
    // on a copy.
    constexpr std::string_view kMarca = "{contato}";
    std::string texto(kTextoDasNovidades);
    // Each search resumes at p, where the inserted text begins, not after it, so the contact must
    // not contain the mark itself or the loop would not end. The string may grow or shrink at each
    // replacement, which is harmless because p still points at the start of what was just
    // inserted.
    for (std::size_t p = texto.find(kMarca); p != std::string::npos; p = texto.find(kMarca, p))
        texto.replace(p, kMarca.size(), nucleo::kContatoDoFabricante);
    return texto;
}

// Um pedaço de nome de perfil sem os espaços das pontas (só espaços).
std::string_view semEspacos(std::string_view t) {
    // Inner spaces survive: " Bico + bobina" has its first non-space at 1 and its last at 13,
    // giving 13 characters, "Bico + bobina".
    const std::size_t inicio = t.find_first_not_of(' ');
    // Empty or all-space input has no first character to keep. It must leave here, because substr
    // with npos as its start would throw.
    if (inicio == std::string_view::npos) return {};
    return t.substr(inicio, t.find_last_not_of(' ') - inicio + 1);
}

}  // namespace

// Walks the text once, consuming a line per turn by shrinking the view, with emComentario as the
// only state besides the section being filled, which is the last of the vector. Strings are copied
// into the result, so it does not depend on the text after the return. Unknown markup is not an
// error: a line that fits no marker becomes a paragraph, and "**" is left in place for the drawing
// code.
std::vector<Secao> lerSecoes(std::string_view texto) {
    std::vector<Secao> secoes;
    bool emComentario = false;
    while (!texto.empty()) {
        const std::size_t quebra = texto.find('\n');
        std::string_view linha = texto.substr(0, quebra);
        // A last line without a line break gives npos: the substr above has then taken the whole
        // rest, and removing everything here ends the loop. Adding 1 to npos would wrap to 0,
        // remove nothing and repeat the same line forever.
        texto.remove_prefix(quebra == std::string_view::npos ? texto.size() : quebra + 1);
        // Texts with CRLF line ends leave the CR behind after the cut at LF. Without this, an
        // empty line would not count as empty and titles would carry an invisible character at the
        // end.
        if (linha.ends_with('\r')) linha.remove_suffix(1);

        // Checked before any marker, so a "## " or "- " inside a comment creates nothing. The line
        // that holds the closing mark is dropped whole, including text after it.
        if (emComentario) {
            if (linha.find("-->") != std::string_view::npos) emComentario = false;
            continue;
        }
        if (linha.starts_with("<!--")) {
            // A comment opened and closed on the same line must not switch the state on, or
            // everything up to the next closing mark would be lost. The opening mark counts only
            // at the start of a line; further along it is ordinary text.
            emComentario = linha.find("-->") == std::string_view::npos;
            continue;
        }
        // The trailing space matters: "### Contato" has a third "#" where this test wants a space,
        // so a subtitle is not mistaken for a section.
        if (linha.starts_with("## ")) {
            Secao s;
            s.titulo = std::string(linha.substr(3));
            // The version is the title up to its first space: "1.25.1 (19/12/2026)" has it at 6,
            // giving "1.25.1". With no space, find returns npos and the whole title is taken. In
            // the tips this is merely the first word, such as "Uma", and dicasDoTexto does not use
            // it. It must be computed before s is moved into the vector.
            s.versao = s.titulo.substr(0, s.titulo.find(' '));
            secoes.push_back(std::move(s));
            continue;
        }
        // Skips blank lines, the "# " heading of the document and anything before the first
        // section. The last test also protects the calls to back() below, which need a non-empty
        // vector.
        if (linha.empty() || linha.starts_with("# ") || secoes.empty()) continue;
        if (linha.starts_with("### ")) {
            // The number is the kind of item: 1 for a subtitle, 2 for a list item, 0 for a
            // paragraph. The marker is cut off, 4 characters for "### " and 2 for "- ", so the
            // text starts at its first word. dicasDoTexto relies on 0 meaning paragraph.
            secoes.back().itens.push_back({1, std::string(linha.substr(4))});
        } else if (linha.starts_with("- ")) {
            secoes.back().itens.push_back({2, std::string(linha.substr(2))});
        } else {
            // Lines are not joined: two text lines in a row become two paragraphs, so a paragraph
            // has to be written on a single line of the literal.
            secoes.back().itens.push_back({0, std::string(linha)});
        }
    }
    return secoes;
}

// Turns each section into a Dica, in the same order. Paragraphs starting with "perfis:" or
// "manual:" are taken out of the visible text and stored as data; the rest keeps its order. They
// are recognized anywhere in the section, not just under the title, and only in lower case with
// the colon attached.
std::vector<Dica> dicasDoTexto(std::string_view texto) {
    std::vector<Dica> lista;
    // The temporary vector lives until the loop ends, and its elements are taken by non-const
    // reference so that titles and items can be moved out instead of copied.
    for (Secao& s : lerSecoes(texto)) {
        Dica d;
        d.titulo = std::move(s.titulo);
        for (ItemDeTexto& item : s.itens) {
            const std::string_view t = item.texto;
            // Only paragraphs qualify, so a list item written "- perfis: ..." stays visible. The 7
            // used below is the length of "perfis:", and of "manual:" too.
            if (item.tipo == 0 && t.size() >= 7 && t.starts_with("perfis:")) {
                std::string_view resto = t.substr(7);
                // For "perfis: Bobina, Bico + bobina", resto starts as " Bobina, Bico + bobina"
                // with the comma at 7: the first turn stores "bobina". The second finds no comma,
                // takes the rest, stores "bico + bobina" and stops. A second "perfis:" line in the
                // same section would add to the list, not replace it.
                while (true) {
                    const std::size_t virgula = resto.find(',');
                    const std::string_view pedaco = semEspacos(resto.substr(0, virgula));
                    // Empty pieces, from a doubled or trailing comma, must be dropped: dicasPara
                    // looks for each piece with find, and an empty string is found in every name,
                    // so the tip would match all profiles. Lower case is applied here once, and
                    // dicasPara does the same to the name.
                    if (!pedaco.empty()) d.perfis.push_back(nucleo::minusculasAscii(std::string(pedaco)));
                    if (virgula == std::string_view::npos) break;
                    resto.remove_prefix(virgula + 1);
                }
            } else if (item.tipo == 0 && t.size() >= 7 && t.starts_with("manual:")) {
                // The search starts after the colon: in "manual: terra" it stops at 8 and stores
                // "terra". With nothing but spaces after the colon the field becomes empty. Spaces
                // at the end are kept, and a later "manual:" line replaces an earlier one.
                const std::size_t inicio = t.find_first_not_of(' ', 7);
                d.manual = inicio == std::string_view::npos ? std::string() : std::string(t.substr(inicio));
            } else {
                // t is a view of item.texto, so it must not be used after this move; that is why
                // both marker tests come first.
                d.itens.push_back(std::move(item));
            }
        }
        lista.push_back(std::move(d));
    }
    return lista;
}

std::vector<Dica> carregarDicas() { return dicasDoTexto(kTextoDasDicas); }

const std::vector<Dica>& dicas() {
    // Built on the first call, under the language's guarantee that a local static is initialized
    // once even with several threads, and never changed afterwards. References and positions into
    // it therefore stay valid while the program runs.
    static const std::vector<Dica> lista = carregarDicas();
    return lista;
}

const std::vector<Secao>& novidades() {
    // The string with the contact is a temporary that dies at the end of this statement, which is
    // fine because lerSecoes copies what it keeps. The contact goes in before the parsing, so it
    // reaches the items as ordinary text. The order is that of the literal, newest first.
    static const std::vector<Secao> lista = lerSecoes(novidadesComContato());
    return lista;
}

// Picks the tips whose pieces occur in the profile name and returns their positions in dicas(), in
// ascending order and without repeats. "Bico + bobina" gives 1, 11 and 12: tip 1 matches by
// "bobina", tip 11 by "bico" and tip 12 by "bico" as well. The result is empty when nothing
// matches.
std::vector<int> dicasPara(std::string_view perfil) {
    const std::vector<Dica>& todas = dicas();
    std::vector<int> posicoes;
    const std::string nome = nucleo::minusculasAscii(std::string(perfil));
    for (std::size_t i = 0; i < todas.size(); ++i) {
        const std::vector<std::string>& pedacos = todas[i].perfis;
        // An empty name means no profile and selects every tip, including those without pieces.
        // With a name, any_of over an empty list is false, so general tips such as "Uma garra só"
        // are left out. any_of stops at the first piece found, so a tip with several matching
        // pieces still enters once.
        const bool serve = nome.empty() || std::any_of(pedacos.begin(), pedacos.end(), [&](const std::string& p) {
                               return nome.find(p) != std::string::npos;
                           });
        if (serve) posicoes.push_back(static_cast<int>(i));
    }
    return posicoes;
}

}  // namespace tela
