#pragma once
// The colour tokens of the theme. Each line is
//   X(qmlName, cpp_name, light pink, light ocean, dark pink, dark ocean)
// with colours as 0xAARRGGBB. A token that does not depend on the accent repeats its value; one
// that does not depend on the appearance repeats its pair.

// clang-format off
#define QM_THEME_TOKENS(X)                                                                \
  X(accent, accent, 0xffc94374, 0xff2f73b3, 0xffff8fb0, 0xff6ba8e0)                      \
  X(backdrop, backdrop, 0x4d3a3530, 0x4d3a3530, 0xa6000000, 0xa6000000)                  \
  X(badgeInk, badge_ink, 0xfff5f0e5, 0xfff5f0e5, 0xffd8d2c6, 0xffd8d2c6)                 \
  X(badgeShadow, badge_shadow, 0x2e000000, 0x2e000000, 0x00000000, 0x00000000)           \
  X(brand, brand, 0xffe85d8a, 0xff3b82c4, 0xffe85d8a, 0xff3b82c4)                        \
  X(brandLight, brand_light, 0xffff8fb0, 0xff6ba8e0, 0xffff8fb0, 0xff6ba8e0)             \
  X(brandDeep, brand_deep, 0xffc43d6e, 0xff2a6ba8, 0xffc43d6e, 0xff2a6ba8)               \
  X(accentInk, accent_ink, 0xffa82a5f, 0xff245e94, 0xffff8fb0, 0xff6ba8e0)               \
  X(accentSoft, accent_soft, 0x29e85d8a, 0x293b82c4, 0x38e85d8a, 0x383b82c4)             \
  X(accentWash, accent_wash, 0x21e85d8a, 0x213b82c4, 0x38e85d8a, 0x383b82c4)             \
  X(canvas, canvas, 0xffedeae4, 0xffedeae4, 0xff000000, 0xff000000)                      \
  X(card, card, 0xfff6f4f0, 0xfff6f4f0, 0xff0e0e10, 0xff0e0e10)                          \
  X(focusRing, focus_ring, 0xffa82a5f, 0xff245e94, 0xffff8fb0, 0xff6ba8e0)               \
  X(focusGap, focus_gap, 0xfff6f4f0, 0xfff6f4f0, 0xff0e0e10, 0xff0e0e10)                 \
  X(focusRingOnColour, focus_ring_on_colour, 0xff3a3530, 0xff3a3530, 0xffffffff, 0xffffffff) \
  X(focusGapOnColour, focus_gap_on_colour, 0xffffffff, 0xffffffff, 0xff26232a, 0xff26232a) \
  X(cardSunken, card_sunken, 0xffe5e1d9, 0xffe5e1d9, 0xff121214, 0xff121214)             \
  X(chip, chip, 0xffd4cdc1, 0xffd4cdc1, 0xff2a2a2e, 0xff2a2a2e)                          \
  X(chipInk, chip_ink, 0xff4e4942, 0xff4e4942, 0xffddd3cd, 0xffddd3cd)                   \
  X(classNeutral, class_neutral, 0xff847b6d, 0xff847b6d, 0xff7a7680, 0xff7a7680)         \
  X(danger, danger, 0xffc9514d, 0xffc9514d, 0xffe88076, 0xffe88076)                      \
  X(dangerInk, danger_ink, 0xffa83632, 0xffa83632, 0xfff0a79c, 0xfff0a79c)               \
  X(dangerSoft, danger_soft, 0xfff1deda, 0xfff1deda, 0x2ed37162, 0x2ed37162)             \
  X(accentShade, accent_shade, 0x4de85d8a, 0x4d3b82c4, 0x57e85d8a, 0x573b82c4)           \
  X(accentShadow, accent_shadow, 0x47e85d8a, 0x473b82c4, 0x47e85d8a, 0x473b82c4)         \
  X(accentSelection, accent_selection, 0x59e85d8a, 0x593b82c4, 0x59e85d8a, 0x593b82c4) \
  X(accentFaint, accent_faint, 0x1ae85d8a, 0x1a3b82c4, 0x26e85d8a, 0x263b82c4)           \
  X(accentTint, accent_tint, 0x26e85d8a, 0x263b82c4, 0x33e85d8a, 0x333b82c4)             \
  X(glass, glass, 0xa3faf8f5, 0xa3faf8f5, 0xa8141316, 0xa8141316)                        \
  X(glassStrong, glass_strong, 0xdbfdfcfa, 0xdbfdfcfa, 0xdb222025, 0xdb222025)           \
  X(highlight, highlight, 0xbfffffff, 0xbfffffff, 0x1fffffff, 0x1fffffff)                \
  X(accentHalo, accent_halo, 0x1ae85d8a, 0x1a3b82c4, 0x33e85d8a, 0x333b82c4)             \
  X(hairline, hairline, 0x123a3530, 0x123a3530, 0x00000000, 0x00000000)                  \
  X(accentSubtle, accent_subtle, 0x1ae85d8a, 0x1a3b82c4, 0x24e85d8a, 0x243b82c4)         \
  X(ok, ok, 0xff6f9c65, 0xff6f9c65, 0xff9fbb8a, 0xff9fbb8a)                              \
  X(okInk, ok_ink, 0xff456f3d, 0xff456f3d, 0xff9fbb8a, 0xff9fbb8a)                       \
  X(success, success, 0xff456f3d, 0xff456f3d, 0xffb6cda5, 0xffb6cda5)                    \
  X(okSoft, ok_soft, 0xffdfe7d8, 0xffdfe7d8, 0x299fbb8a, 0x299fbb8a)                     \
  X(brandStrong, brand_strong, 0xffc94374, 0xff2f73b3, 0xffc94374, 0xff2f73b3)           \
  X(brandDarkest, brand_darkest, 0xffa82a5f, 0xff1d4e78, 0xffa82a5f, 0xff1d4e78)         \
  X(info, info, 0xff365d7d, 0xff365d7d, 0xffadc3db, 0xffadc3db)                          \
  X(infoSoft, info_soft, 0xffdce5eb, 0xffdce5eb, 0x2e8ea9c9, 0x2e8ea9c9)                 \
  X(ink, ink, 0xff3a3530, 0xff3a3530, 0xffffffff, 0xffffffff)                            \
  X(inset, inset, 0xffe6e2db, 0xffe6e2db, 0xff161618, 0xff161618)                        \
  X(line, line, 0xffdcd6cb, 0xffdcd6cb, 0x17ffffff, 0x17ffffff)                          \
  X(lineStrong, line_strong, 0xffc6beaf, 0xffc6beaf, 0x38ffffff, 0x38ffffff)             \
  X(muted, muted, 0xff514b42, 0xff514b42, 0xffc9c1bc, 0xffc9c1bc)                        \
  X(faint, faint, 0xff625b50, 0xff625b50, 0xffb2a8a2, 0xffb2a8a2)                        \
  X(penHighlight, pen_highlight, 0xff806300, 0xff806300, 0xffffe27a, 0xffffe27a)         \
  X(penBlue, pen_blue, 0xff365d7d, 0xff365d7d, 0xffadc3db, 0xffadc3db)                   \
  X(penGreen, pen_green, 0xff456f3d, 0xff456f3d, 0xffb6cda5, 0xffb6cda5)                 \
  X(penOrange, pen_orange, 0xff955a1c, 0xff955a1c, 0xffe2c28c, 0xffe2c28c)               \
  X(penPurple, pen_purple, 0xff6d4e8c, 0xff6d4e8c, 0xffc7b4de, 0xffc7b4de)               \
  X(penRed, pen_red, 0xffb5382f, 0xffb5382f, 0xfff0a79c, 0xfff0a79c)                     \
  X(onAccent, on_accent, 0xffffffff, 0xffffffff, 0xff26232a, 0xff26232a)                 \
  X(menuInk, menu_ink, 0xff2a2622, 0xff2a2622, 0xe6ffffff, 0xe6ffffff)                   \
  X(onBrand, on_brand, 0xffffffff, 0xffffffff, 0xff26232a, 0xff26232a)                   \
  X(deepSurface, deep_surface, 0xff2b2825, 0xff2b2825, 0xff1a1a1d, 0xff1a1a1d)           \
  X(star, star, 0xff9a6b14, 0xff9a6b14, 0xffe8d1a7, 0xffe8d1a7)                          \
  X(track, track, 0xffe8e4dd, 0xffe8e4dd, 0xff1a1a1d, 0xff1a1a1d)                        \
  X(tintAmber, tint_amber, 0xfff2ead6, 0xfff2ead6, 0xff38332a, 0xff38332a)               \
  X(tintViolet, tint_violet, 0xffe5e0f0, 0xffe5e0f0, 0xff302c3c, 0xff302c3c)             \
  X(tintGreen, tint_green, 0xffe3ebe1, 0xffe3ebe1, 0xff2c352e, 0xff2c352e)               \
  X(toast, toast, 0xff3a3530, 0xff3a3530, 0xff26242a, 0xff26242a)                        \
  X(warn, warn, 0xff7d5a1e, 0xff7d5a1e, 0xffe2c28c, 0xffe2c28c)                          \
  X(warnSoft, warn_soft, 0xffeee2c8, 0xffeee2c8, 0x2ed9b36c, 0x2ed9b36c)

// Colours that never change: X(qmlName, cpp_name, 0xAARRGGBB). The toast's four are named by
// their use; the others, which screens use as plain constants, by what they are.
#define QM_THEME_FIXED_COLORS(X)                       \
  X(toastHover, toast_hover, 0x26ffffff)               \
  X(toastInk, toast_ink, 0xffffffff)                   \
  X(toastInkMuted, toast_ink_muted, 0xccffffff)        \
  X(toastShadow, toast_shadow, 0x40000000)             \
  X(black16, black_16, 0x29000000)                     \
  X(black22, black_22, 0x38000000)                     \
  X(black10, black_10, 0x1a000000)                     \
  X(white92, white_92, 0xebffffff)                     \
  X(black50, black_50, 0x80000000)                     \
  X(white6, white_6, 0x0fffffff)                       \
  X(white75, white_75, 0xbfffffff)                     \
  X(white30, white_30, 0x4dffffff)                     \
  X(coral, coral, 0xffc99c8d)                          \
  X(white, white, 0xffffffff)                          \
  X(white82, white_82, 0xd1ffffff)                     \
  X(charcoal, charcoal, 0xff26232a)                    \
  X(nearBlack, near_black, 0xff0e0e10)                 \
  X(paper, paper, 0xfff5f3ef)                          \
  X(inkBrown, ink_brown, 0xff3a3530)                   \
  X(oceanDeep, ocean_deep, 0xff2a6ba8)                 \
  X(pinkBrand, pink_brand, 0xffe85d8a)                 \
  X(white22, white_22, 0x38ffffff)                     \
  X(oceanBrand, ocean_brand, 0xff3b82c4)
// clang-format on

// Sizes that the screens give one role, so a role keeps one value everywhere. Each line is
//   X(qmlName, cpp_name, value)
// Values met once, or given to different roles, stay where they are used.

// Font sizes in logical pixels (QML's font.pixelSize), from the largest.
// clang-format off
#define QM_THEME_TYPE_SIZES(X)                                                         \
  X(typePageTitle, type_page_title, 34)          /* a page's title, Today's greeting */ \
  X(typeTitleLarge, type_title_large, 26)        /* a sheet's title; an open notebook's or note's name */ \
  X(typeTitle, type_title, 22)                   /* the lead card's title */ \
  X(typeCardTitle, type_card_title, 20)          /* a panel's or an empty list's title */ \
  X(typeCardHeading, type_card_heading, 19)      /* the heading of a settings card */ \
  X(typeRowTitle, type_row_title, 16)            /* the title of a row or a small card */ \
  X(typeSubtitle, type_subtitle, 16)             /* the line under a title */ \
  X(typeBody, type_body, 15)                     /* running text: details, explanations */ \
  X(typeLabel, type_label, 15)                   /* the label of a button, switch or row */ \
  X(typeBlockHeading, type_block_heading, 15)    /* the heading of a block inside a sheet */ \
  X(typeDetail, type_detail, 14)                 /* secondary text: meta lines, intros, errors */ \
  X(typeSmallLabel, type_small_label, 14)        /* the label of a chip, pill or notice */ \
  X(typeCaption, type_caption, 13)               /* captions and hints */ \
  X(typeKicker, type_kicker, 13)                 /* the spaced capitals over a card */ \
  X(typeFine, type_fine, 12)                     /* fine print: counts, percentages, status */

// Lengths in logical pixels: heights of the recurring controls and corner radii.
#define QM_THEME_LENGTHS(X)                                                            \
  X(controlHeight, control_height, 44)           /* buttons and fields: the touch target */ \
  X(chipHeight, chip_height, 36)                 /* chips and the options of a choice */ \
  X(radiusLargeCard, radius_large_card, 26)      /* Today's cards and the summary cards */ \
  X(radiusCard, radius_card, 24)                 /* cards, panels and sheets */ \
  X(radiusPill, radius_pill, 22)                 /* a control of controlHeight, fully round */ \
  X(radiusChip, radius_chip, 18)                 /* a control of chipHeight, fully round */

// Opacities, 0 (clear) to 1.
#define QM_THEME_OPACITIES(X)                                                          \
  X(opacityDisabled, opacity_disabled, 0.5)      /* a control that cannot be used now */ \
  X(opacityCompleting, opacity_completing, 0.4)  /* a task just checked, before it leaves */ \
  X(opacityExcluded, opacity_excluded, 0.65)     /* a row the user left out of an import */ \
  X(opacityHoverTint, opacity_hover_tint, 0.07)  /* the ink laid over a hovered control */ \
  X(opacityWell, opacity_well, 0.55)             /* the track under a block set into a card */ \
  X(opacitySwitchOff, opacity_switch_off, 0.45)  /* the track of a switch that is off */ \
  X(opacityToneWash, opacity_tone_wash, 0.12)    /* a tone colour behind a notice */
// clang-format on
