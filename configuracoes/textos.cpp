#include "configuracoes/textos.h"

#include <algorithm>

#include "nucleo/texto.h"

namespace tela {

namespace {

constexpr std::string_view kTextoDasDicas = R"(# Dicas de medição
<!--
Uma seção "## " por dica. Logo abaixo do título, "perfis: " com pedaços de nomes de
perfil separados por vírgula e "manual: " com a seção do manual.
-->
## Uma garra só
manual: terra
## Nunca a ponta na bobina conectada
perfis: Bobina, Bico + bobina
manual: seguranca
## Atenuador nos sinais fortes
perfis: atenuador, CDI, diesel, Primário
manual: seguranca
## x1 ou x10: confira a chave da ponta
manual: primeira
## Confira a ponta no começo do dia
perfis: Saída de calibração
manual: conferir
## Onda que passa da tela
manual: corrigir
## Onda "correndo" na tela
manual: disparo
## Pegar um pulso defeituoso que aparece de vez em quando
manual: disparo
## Filtro de ruído
manual: filtro
## O terra também se mede com a ponta
perfis: Perda em fio, Bateria, carga
manual: terra
## Notebook na bateria
manual: seguranca
## Veículo firme e gasolina longe
perfis: Bico, Bobina, Bomba, Compressão
manual: seguranca
## Linha reta em 0 V
perfis: Bico, Bomba
manual: problemas
Confira o contato da ponta, a garra no negativo e a chave do veículo. O comando pode aparecer **só na partida**.
## Sensor de dois fios
perfis: dois fios
manual: doisfios
## Roda fônica e graus
perfis: Virabrequim
manual: roda
## Congelar, rever e salvar
manual: primeira
## Sinal num canal sem nada ligado
manual: problemas
## Híbrido ou elétrico: só 12 V
perfis: DC-DC, Resolver, Híbrido
manual: seguranca
## Mais espaço para as ondas
manual: tela
)";

constexpr std::string_view kTextoDasNovidades = R"(# Novidades
<!--
Uma seção "## " por versão, da mais nova para a mais velha: versão e data (dd/mm/aaaa).
-->
## 1.25.1 (19/12/2026)
### Manual e teste do motor de partida
## 1.25.0 (19/12/2026)
### Teste do motor de partida com o sensor de virabrequim
## 1.24.0 (19/12/2026)
### Teste do motor de partida
## 1.23.0 (19/12/2026)
### Relatório
## 1.22.0 (19/12/2026)
### Dicas de medição
### Barra de status
### Ficha do veículo
### Contato
## 1.21.0 (19/12/2026)
### Atualização pela internet
### Novidades e boas-vindas
## 1.20.0 (19/12/2026)
### Painel da direita recolhível
### Canal com defeito na gravação
## 1.19.0 (19/12/2026)
### Tema claro no programa inteiro
### Mini cards
### Textos
## 1.18.0 (19/12/2026)
### Mini cards dos canais
### Menu de telas e tempo
## 1.17.0 (18/12/2026)
### Filtro nos perfis
- O filtro de cada canal agora fica guardado no perfil: coluna **Filtro** em Configurações > Perfis.
- A janela de escolha do perfil também mostra o filtro, para mudar antes de aplicar.
## 1.16.0 (16/12/2026)
### Cores
## 1.15.0 (15/12/2026)
### Motor
### Gráficos
)";

}  // namespace

std::vector<Secao> lerSecoes(std::string_view texto) {
    std::vector<Secao> secoes;
    bool emComentario = false;
    while (!texto.empty()) {
        const std::size_t quebra = texto.find('\n');
        std::string_view linha = texto.substr(0, quebra);
        texto.remove_prefix(quebra == std::string_view::npos ? texto.size() : quebra + 1);
        if (linha.ends_with('\r')) linha.remove_suffix(1);

        if (emComentario) {
            if (linha.find("-->") != std::string_view::npos) emComentario = false;
            continue;
        }
        if (linha.starts_with("<!--")) {
            emComentario = linha.find("-->") == std::string_view::npos;
            continue;
        }
        if (linha.starts_with("## ")) {
            Secao s;
            s.titulo = std::string(linha.substr(3));
            s.versao = s.titulo.substr(0, s.titulo.find(' '));
            secoes.push_back(std::move(s));
            continue;
        }
        if (linha.empty() || linha.starts_with("# ") || secoes.empty()) continue;
        if (linha.starts_with("### ")) {
            secoes.back().itens.push_back({1, std::string(linha.substr(4))});
        } else if (linha.starts_with("- ")) {
            secoes.back().itens.push_back({2, std::string(linha.substr(2))});
        } else {
            secoes.back().itens.push_back({0, std::string(linha)});
        }
    }
    return secoes;
}

std::vector<Dica> carregarDicas() {
    std::vector<Dica> lista;
    for (Secao& s : lerSecoes(kTextoDasDicas)) {
        Dica d;
        d.titulo = std::move(s.titulo);
        for (ItemDeTexto& item : s.itens) {
            const std::string_view t = item.texto;
            if (item.tipo == 0 && t.size() >= 7 && t.starts_with("perfis:")) {
                std::string_view resto = t.substr(7);
                while (true) {
                    const std::size_t virgula = resto.find(',');
                    const std::string pedaco = nucleo::aparar(resto.substr(0, virgula));
                    if (!pedaco.empty()) d.perfis.push_back(nucleo::minusculasAscii(pedaco));
                    if (virgula == std::string_view::npos) break;
                    resto.remove_prefix(virgula + 1);
                }
            } else if (item.tipo == 0 && t.size() >= 7 && t.starts_with("manual:")) {
                const std::size_t inicio = t.find_first_not_of(' ', 7);
                d.manual = inicio == std::string_view::npos ? std::string() : std::string(t.substr(inicio));
            } else {
                d.itens.push_back(std::move(item));
            }
        }
        lista.push_back(std::move(d));
    }
    return lista;
}

const std::vector<Dica>& dicas() {
    static const std::vector<Dica> lista = carregarDicas();
    return lista;
}

const std::vector<Secao>& novidades() {
    static const std::vector<Secao> lista = lerSecoes(kTextoDasNovidades);
    return lista;
}

std::vector<int> dicasPara(std::string_view perfil) {
    const std::vector<Dica>& todas = dicas();
    std::vector<int> posicoes;
    const std::string nome = nucleo::minusculasAscii(std::string(perfil));
    for (std::size_t i = 0; i < todas.size(); ++i) {
        const std::vector<std::string>& pedacos = todas[i].perfis;
        const bool serve = nome.empty() || std::any_of(pedacos.begin(), pedacos.end(), [&](const std::string& p) {
                               return nome.find(p) != std::string::npos;
                           });
        if (serve) posicoes.push_back(static_cast<int>(i));
    }
    return posicoes;
}

}  // namespace tela
