/*
 * Keeps the picture's first colour, pulses its alpha while enabled and puts that colour back when
 * disabled.
 */
#include "framework/widgets/button_alpha_fade_effect.h"

#include "engine/motion/tween.h"

namespace {

constexpr float kFaintAlpha = 0.5f;
constexpr float kHalfPulseSeconds = 0.3f;

}  // namespace

void ButtonAlphaFadeEffect::OnCreate() {
  if (m_Button) m_InitColor = m_Button->targetGraphic->GetColor();
}

void ButtonAlphaFadeEffect::OnEnable() {
  if (!m_Button || !m_Button->Interactable()) return;
  // Yoyo plays every second loop backwards, so one pulse to faint and back takes 0.6 seconds.
  tween::Tint(*m_Button->targetGraphic, m_InitColor.WithAlpha(kFaintAlpha), kHalfPulseSeconds)
      .SetDelay(m_DelayTime)
      .SetLoops(Tween::kForever, LoopType::Yoyo);
}

void ButtonAlphaFadeEffect::OnDisable() {
  if (!m_Button || !m_Button->targetGraphic) return;
  tween::Kill(m_Button->targetGraphic);
  m_Button->targetGraphic->SetColor(m_InitColor);
}
