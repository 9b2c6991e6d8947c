#pragma once
#include <filesystem>
#include <string>

#include "tela/opcoes_de_inicio.h"

// Pastas do programa ("Dados", "Capturas", "Gravacoes" junto do executável), o teste
// de escrita e a mudança única das pastas antigas para elas.
namespace tela {

// Preenche as quatro pastas de `linha.opcoes` a partir da pasta do programa, de
// "--pasta" (guardado em pastaDeCapturas) e de "--dados". Verdadeiro quando é uma
// partida comum, sem essas opções e sem tempo marcado: é quando o teste de escrita
// e a mudança das pastas antigas se aplicam.
bool resolverPastas(LinhaDeComando& linha, const std::filesystem::path& pastaDoPrograma);

// Cria a pasta (e as que faltam acima) e um arquivo vazio nela, que é apagado.
bool testeDeEscrita(const std::filesystem::path& pastaDeDados);

// Onde as versões antigas guardavam as coisas.
struct PastasAntigas {
    std::filesystem::path dadosDeAplicativos;
    std::filesystem::path documentos;
    std::filesystem::path pessoal;
};

// As pastas conhecidas deste usuário; vazia a que o sistema não dá.
PastasAntigas pastasAntigasDoUsuario();

// Muda para as pastas novas o que as pastas antigas ("Ondaris" e "voltrilha") ainda
// têm. Falhas são ignoradas: o que não passou fica para a próxima partida.
void migrarPastasAntigas(const std::filesystem::path& dados, const std::filesystem::path& capturas,
                         const std::filesystem::path& gravacoes, const PastasAntigas& antigas);

// O que a função de entrada chama: resolve as pastas junto do executável e, numa
// partida comum, testa a escrita e muda as pastas antigas. Falso com o texto para
// o usuário quando a pasta de dados não aceita escrita (o programa sai com 1).
bool prepararPastas(LinhaDeComando& linha, std::string& erro);
bool prepararPastas(LinhaDeComando& linha, const std::filesystem::path& pastaDoPrograma,
                    const PastasAntigas& antigas, std::string& erro);

// Passa cada item da origem para o destino sem nunca sobrescrever nada; pastas que
// existem nos dois lados são juntadas item a item. A origem é apagada quando fica vazia.
void moverConteudo(const std::filesystem::path& origem, const std::filesystem::path& destino);

}  // namespace tela
