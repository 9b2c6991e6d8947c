/*
 * Swaps the real clocks for a fixed one and back, checking that both clocks follow the switch.
 */
#include "plataforma/relogio.h"

#include <gtest/gtest.h>

TEST(Relogio, FalsoSubstituiOsDoisRelogiosAteSerRetirado) {
    plataforma::RelogioFalso falso{1234, 1.5e9};
    plataforma::usarRelogioFalso(&falso);
    EXPECT_EQ(plataforma::tiquesMs(), 1234u);
    EXPECT_EQ(plataforma::instanteParede(), 1.5e9);
    EXPECT_EQ(plataforma::segundosMonotonicos(), 1.234);
    // The pointer is kept, not a copy, so the change shows at once. It must be withdrawn before
    // the object dies.
    falso.ms = 5000;
    EXPECT_EQ(plataforma::tiquesMs(), 5000u);
    plataforma::usarRelogioFalso(nullptr);
    const auto a = plataforma::tiquesMs();
    const double s = plataforma::segundosMonotonicos();
    plataforma::dormirMs(5);
    EXPECT_GE(plataforma::tiquesMs(), a + 5);
    EXPECT_GE(plataforma::segundosMonotonicos(), s + 0.005);
    EXPECT_GT(plataforma::instanteParede(), 1.7e9);
}
