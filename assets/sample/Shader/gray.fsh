// Grey effect: the texture's colour turned to its luminance, alpha kept.
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;

void main() {
  vec4 color = texture2D(u_texture, v_texCoord) * v_fragmentColor;
  float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
  gl_FragColor = vec4(grey, grey, grey, color.a);
}
