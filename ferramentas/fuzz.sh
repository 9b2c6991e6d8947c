#!/usr/bin/env bash
# Compila os alvos de fuzzing (clang, libFuzzer, ASan e UBSan) e roda cada um por um tempo
# curto sobre as sementes feitas pelos gravadores do programa. Qualquer falha de um alvo
# (quebra, acesso fora do lugar, comportamento indefinido, vazamento, demora, propriedade
# que não vale) faz o script falhar, com a entrada gravada em <pasta>/falhas.
# Variáveis: ONDARIS_FUZZ_PASTA (build-fuzz), ONDARIS_FUZZ_SEGUNDOS (20 por alvo).
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"
pasta=${ONDARIS_FUZZ_PASTA:-build-fuzz}
segundos=${ONDARIS_FUZZ_SEGUNDOS:-20}
nucleos=$(nproc)

cmake -S . -B "$pasta" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DONDARIS_FUZZ=ON -DONDARIS_TESTES=OFF -DONDARIS_BENCH=OFF >/dev/null
cmake --build "$pasta" -j "$nucleos" --target fuzz

rm -rf "$pasta/sementes" "$pasta/corpus" "$pasta/falhas"
mkdir -p "$pasta/corpus" "$pasta/falhas"
"$pasta/bin/fuzz_sementes" "$pasta/sementes"

# Cada alvo roda numa linha própria, vários ao mesmo tempo (um núcleo cada, metade dos
# núcleos); o resumo sai na ordem dos alvos, e qualquer falha derruba o passo.
paralelos=${ONDARIS_FUZZ_PARALELOS:-$(( nucleos / 2 > 0 ? nucleos / 2 : 1 ))}
rodar_alvo() {
  local programa=$1 nome=$2
  mkdir -p "$pasta/corpus/$nome"
  if "$programa" -max_total_time="$segundos" -timeout=30 -rss_limit_mb=2560 -print_final_stats=1 \
      -artifact_prefix="$pasta/falhas/$nome-" "$pasta/corpus/$nome" "$pasta/sementes/$nome" \
      >"$pasta/fuzz_$nome.log" 2>&1; then
    echo 0 >"$pasta/fuzz_$nome.saida"
  else
    echo 1 >"$pasta/fuzz_$nome.saida"
  fi
}

nomes=()
for programa in "$pasta"/bin/fuzz_*; do
  nome=${programa##*/fuzz_}
  [ "$nome" = sementes ] && continue
  nomes+=("$nome")
  while [ "$(jobs -rp | wc -l)" -ge "$paralelos" ]; do wait -n || true; done
  rodar_alvo "$programa" "$nome" &
done
wait
[ "${#nomes[@]}" -gt 0 ] || { echo "fuzzing: nenhum alvo compilado"; exit 1; }

falhou=0
for nome in "${nomes[@]}"; do
  registro="$pasta/fuzz_$nome.log"
  if [ "$(cat "$pasta/fuzz_$nome.saida")" != 0 ]; then
    tail -n 40 "$registro"
    echo "fuzzing: $nome falhou; entrada em $pasta/falhas/"
    falhou=1
    continue
  fi
  execucoes=$(sed -n 's/^stat::number_of_executed_units: *//p' "$registro")
  echo "fuzzing: $nome: ${execucoes:-0} execuções em $segundos s"
done
exit "$falhou"
