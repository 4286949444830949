/*
 * Flies a shot as a routine until its cell is no longer valid, then makes it part of the mass. It
 * needs a SupplementShootingManager as parent.
 */
#include "games/shooting/BulletSupplementShooting.h"

#include "core/FunctionLibrary.h"
#include "games/shooting/SupplementShootingManager.h"
#include "save/SaveManager.h"

namespace pixelora {

void BulletSupplementShooting::Move(Vector2 direction) { StartRoutine(MoveProcess(direction)); }

Routine BulletSupplementShooting::MoveProcess(Vector2 direction)
{
    auto* manager = dynamic_cast<SupplementShootingManager*>(Parent());
    if (manager == nullptr)
        co_return;
    for (;;) {
        // The flag is read anew after each wait, so a held shot goes on from the same cell.
        if (!manager->isClearingRow) {
            Translate(direction);
            if (!manager->CheckIsValidPosition(*this)) {
                Stick(*manager, direction);
                co_return;
            }
        }
        co_await WaitSeconds(SaveManager::bulletPlayerRateMoveTimer / 10.0f);
    }
}

void BulletSupplementShooting::Stick(SupplementShootingManager& manager, Vector2 direction)
{
    // The shot already stands in the refused cell: flying up and refused at row 15, it rests in
    // row 14.
    Translate(direction * -1.0f);
    // A dot may have come into the cell it waited in; it never takes a dot's cell on the board.
    while (manager.CheckIsOverlapOtherMino(*this))
        Translate(direction * -1.0f);
    // The dot goes on the board first, so that CheckFullRow can count it in its row.
    manager.UpdateGrid(*this);
    manager.RemoveBullet(*this);
    manager.CheckFullRow(static_cast<int>(FunctionLibrary::Round(LocalPosition().y)));
    manager.CheckWarningCollisionvsPlayer();
}

} // namespace pixelora
